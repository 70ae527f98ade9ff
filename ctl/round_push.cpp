#include "ctl/round_push.h"

#include "ctl/central_text.h"
#include "ctl/port_fleet.h"
#include "journal/central/push.h"
#include "journal/store.h"
#include "journal/switch.h"
#include "platform/file_kind.h"

namespace ctl {

RoundPush::RoundPush(journal::central::ConnectionSettings settings, QString journalPath,
                     QTextStream& err)
    : settings_(std::move(settings)), journalPath_(std::move(journalPath)), err_(err),
      thread_([this] { work(); })
{}

RoundPush::~RoundPush()
{
    {
        const std::lock_guard guard(lock_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RoundPush::afterRound()
{
    {
        const std::lock_guard guard(lock_);
        wanted_ = true;
    }
    wake_.notify_one();
}

void RoundPush::work()
{
    // Made on this thread: a Qt SQL connection belongs to the thread that opened it.
    journal::Store local(journalPath_);
    journal::central::CentralStore central(settings_);
    bool said = false;
    for (;;) {
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return wanted_ || ending_; });
            if (!wanted_)
                return;
            wanted_ = false;
        }
        const auto result = journal::central::push(local, central);
        if (!result.failure) {
            said = false;
            continue;
        }
        // A broken connection is opened anew by the next push.
        central.close();
        if (said)
            continue;
        said = true;
        const std::lock_guard guard(outputLock());
        err_ << "vendrilctl: journal push: " << centralFailureText(*result.failure) << '\n';
        err_.flush();
    }
}

std::unique_ptr<RoundPush> RoundPush::forRun(QTextStream& err)
{
    const QString journalPath = journal::defaultPath();
    if (platform::fileKind(journal::central::settingsPath()) == platform::FileKind::Missing ||
        journal::isSwitchedOff(journalPath))
        return nullptr;
    ExitStatus status = Done;
    auto settings = loadCentralSettings(err, status);
    if (!settings)
        return nullptr;
    return std::make_unique<RoundPush>(std::move(*settings), journalPath, err);
}

} // namespace ctl
