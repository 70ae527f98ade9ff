/*
 * Narrows a label to the longest of its space-separated lines, measured in the label's own font,
 * and keeps it centred.
 */
#include "spaced_title.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>

namespace shell {

void fitToSpacedLines(QLabel* label)
{
    const QString text = label->text();
    qsizetype leading = 0;
    while (leading < text.size() && text.at(leading) == QLatin1Char(' '))
        ++leading;
    static const QRegularExpression run(QStringLiteral(" {2,}"));
    // Single spaces stay inside a line; only runs of two or more split.
    QStringList lines = text.mid(leading).split(run, Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return;
    // The first line keeps its leading spaces: they take room on it.
    lines.front().prepend(text.left(leading));

    const QFontMetrics metrics(label->font());
    int longest = 0;
    for (const QString& line : std::as_const(lines))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    // With longest 300, an average character of 8 and a centre at 200, the width is 308 and the
    // left edge 46.
    const int width = longest + metrics.averageCharWidth();
    const QRect area = label->geometry();
    label->setGeometry(area.center().x() - width / 2, area.y(), width, area.height());
}

} // namespace shell
