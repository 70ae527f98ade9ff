#pragma once

#include "journal/central/connection_settings.h"

#include <QString>
#include <QTextStream>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// With a central store named in journal.conf, `--every` pushes the journal after each round on a
// thread of its own, so that a slow or absent server never delays the next round. A push that
// fails is said once on standard error and tried again after the next round; it is said again
// only after a push has gone through. A round that ends while a push is under way starts none:
// the one under way takes its records, or the next one does.
namespace ctl {

class RoundPush {
public:
    RoundPush(journal::central::ConnectionSettings settings, QString journalPath, QTextStream& err);
    // Waits for the push under way.
    ~RoundPush();
    RoundPush(const RoundPush&) = delete;
    RoundPush& operator=(const RoundPush&) = delete;

    void afterRound();

    // The push made for a run of rounds: none where no store is named (or the journal is off),
    // and none, said on `err`, where journal.conf is refused.
    static std::unique_ptr<RoundPush> forRun(QTextStream& err);

private:
    void work();

    journal::central::ConnectionSettings settings_;
    QString journalPath_;
    QTextStream& err_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace ctl
