// The tables of history.db and the steps that bring a database of any earlier version to the current one.
#pragma once

#include "history/sqlite_handle.h"

// The version this program writes; a database of a later version is left alone.
int CurrentHistoryVersion();

// Reads the version the database holds (0 for a new, empty one).
SqlError ReadHistoryVersion(SqlConnection& connection, int& version);

// Applies each migration from the database's version up to `target` (the current one unless given), each
// in a transaction of its own with the version it reaches. A database already at or past target is left
// as it is. Two programs migrating at once take turns: the second finds the work done.
SqlError MigrateHistory(SqlConnection& connection, int target = CurrentHistoryVersion());
