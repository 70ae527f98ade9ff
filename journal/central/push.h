#pragma once

#include "journal/central/central_fault.h"
#include "journal/central/central_store.h"
#include "journal/store.h"

#include <functional>
#include <optional>

// The push of a local journal to its central store: every record the store has not acknowledged,
// in batches, each in one transaction of the store, and then acknowledged in the journal. A
// record is known to the store by its journal's origin and number, so a push repeated, broken off
// or run twice at once stores no record twice and loses none. A record replaced in the journal
// goes again as its next revision. A record pruned from the journal stays in the store: the
// office's copy is the lasting one, and a record pruned before its push never reaches it.
namespace journal::central {

inline constexpr int kPushBatch = 1000;

struct Pushed {
    qint64 records = 0;   // records sent for the first time
    qint64 revisions = 0; // newer revisions of records sent before
};

struct PushResult {
    Pushed pushed; // what the store acknowledged, also where a later batch failed
    std::optional<Failure> failure;
};

// `batchDone` is told after each batch the store took.
PushResult push(Store& local, CentralStore& central, int batch = kPushBatch,
                const std::function<void(const Pushed&)>& batchDone = {});

} // namespace journal::central
