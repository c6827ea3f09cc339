#pragma once

#include <sqlite3.h>

// The SQLite functions the journal calls on the driver's own connection, taken from the SQLite
// library that Qt's driver brings when it opens the file. The program does not link SQLite
// itself, so a start that keeps no journal never loads it.
struct SqliteLibrary {
    decltype(&sqlite3_prepare_v2) prepare;
    decltype(&sqlite3_finalize) finalize;
    decltype(&sqlite3_step) step;
    decltype(&sqlite3_column_type) columnType;
    decltype(&sqlite3_column_int) columnInt;
    decltype(&sqlite3_column_int64) columnInt64;
    decltype(&sqlite3_column_double) columnDouble;
    decltype(&sqlite3_column_text) columnText;
    decltype(&sqlite3_column_bytes) columnBytes;

    // The loaded library's functions; null while no SQLite library is loaded.
    static const SqliteLibrary* loaded();
};
