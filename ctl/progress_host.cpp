#include "ctl/progress_host.h"

#include "ctl/user_text.h"

namespace ctl {

void ProgressHost::waitBegins()
{
    if (!show_)
        return;
    err_ << UserText::tr("%1: waiting for the meter…").arg(port_);
    err_.flush();
}

void ProgressHost::waitEnds()
{
    if (!show_)
        return;
    // Back to the line's start and erase it: the next output starts on a clean line.
    err_ << "\r\x1b[K";
    err_.flush();
}

} // namespace ctl
