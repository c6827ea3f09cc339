/*
 * Looks up SQLite's C functions by name in the copy the process has already loaded and hands out
 * one shared table of them. The first successful lookup is kept for the rest of the run.
 */
#include "SqliteLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

namespace {

template <typename Function>
bool take(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The library of the driver's connection: the one already loaded, never another.
std::optional<SqliteLibrary> resolve()
{
    // The handle stays open, and its reference keeps the library mapped, so the function pointers
    // remain valid.
    void* library = dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return std::nullopt;
    SqliteLibrary functions {};
    // The chain stops at the first missing symbol, and a partly filled table is dropped, so
    // callers need not test single pointers.
    const bool complete = take(library, "sqlite3_prepare_v2", functions.prepare)
        && take(library, "sqlite3_finalize", functions.finalize)
        && take(library, "sqlite3_step", functions.step)
        && take(library, "sqlite3_column_type", functions.columnType)
        && take(library, "sqlite3_column_int", functions.columnInt)
        && take(library, "sqlite3_column_int64", functions.columnInt64)
        && take(library, "sqlite3_column_double", functions.columnDouble)
        && take(library, "sqlite3_column_text", functions.columnText)
        && take(library, "sqlite3_column_bytes", functions.columnBytes);
    if (!complete)
        return std::nullopt;
    return functions;
}

} // namespace

const SqliteLibrary* SqliteLibrary::loaded()
{
    static std::mutex mutex;
    static std::optional<SqliteLibrary> functions;
    const std::lock_guard lock(mutex);
    // Only success is remembered: a call made before the driver loads SQLite gets null, and a
    // later one tries again.
    if (!functions)
        functions = resolve();
    return functions ? &*functions : nullptr;
}
