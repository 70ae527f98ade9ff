#pragma once

#include <QCommandLineParser>
#include <QString>

namespace ctl {

// Why the parser refused the arguments, in the run's language: Qt's own texts ("Unknown option
// 'x'.") are English in every run, so the faults it can report are told here anew.
QString parserFault(const QCommandLineParser& parser);

// The parser's help from its option list on, the lists' headings in the run's language; empty
// when the parser has no options.
QString optionList(const QCommandLineParser& parser);

} // namespace ctl
