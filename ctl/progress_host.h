#pragma once

#include "meter/link_host.h"

#include <QString>
#include <QTextStream>

// The link's host for the command line: waits in the Qt event loop and, when standard error is
// a terminal, shows a line there while a reply is awaited and wipes it when the wait ends.
namespace ctl {

class ProgressHost : public meter::LinkHost {
public:
    // Shows nothing when `show` is false.
    ProgressHost(QTextStream& err, bool show) : err_(err), show_(show) {}

    void setPort(const QString& port) { port_ = port; }

    void waitBegins() override;
    void waitEnds() override;

private:
    QTextStream& err_;
    bool show_;
    QString port_;
};

} // namespace ctl
