#pragma once

class QLabel;

namespace shell {

// The program's titles are centred labels whose lines are separated by runs of spaces, not by
// line breaks: "        first line          second line    third line". The label breaks the
// text at those runs only when it is just wide enough for its longest line, so this narrows
// the label to that width, keeping its centre.
void fitToSpacedLines(QLabel* label);

} // namespace shell
