#pragma once

#include <QStringList>

#include <vector>

// The central store's tables in PostgreSQL, in a schema of their own ("vendril"), and the role
// a pusher is given. The table vendril.store holds the store's version (the number of steps it
// has taken) and its id, which each local journal keeps what the store acknowledged under.
namespace journal::central {

// The role with the least rights a pusher needs: INSERT and SELECT on the records, SELECT on the
// store's version. Technicians' logins are made members of it.
inline constexpr const char* kPusherRole = "vendril_pusher";

int currentCentralVersion();

// Each step takes a store from the version before it; a released step never changes.
const std::vector<QStringList>& centralSteps();

// Makes the role when there is none yet, and gives it its rights.
QStringList roleStatements();

// The whole set-up of a new store, for the office's DBA to read and run with psql.
QString setupScript();

} // namespace journal::central
