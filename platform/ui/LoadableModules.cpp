/*
 * Finds the program's modules on disk, loads them on request and looks up their entry points.
 * Resolving a symbol goes through a cache of libraries, filled from the first candidate file that
 * loads; the presence check looks only at the files. Search folders are worked out anew for each
 * lookup, with the added ones ahead of the program's own.
 */
#include "LoadableModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include <map>
#include <memory>

namespace LoadableModules {
namespace {

QStringList& addedFolders()
{
    static QStringList folders;
    return folders;
}

QStringList searchFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders = addedFolders();
    folders << QDir::cleanPath(programFolder + QStringLiteral("/" KESTRELPAD_MODULE_DIR))
            << programFolder;
    return folders;
}

// The module's files in the folders that have one, in the order they are looked in.
QStringList candidateFiles(const QString& module)
{
    QStringList files;
    for (const QString& folder : searchFolders()) {
        const QString file = QDir(folder).filePath(module + QStringLiteral(".so"));
        if (QFileInfo::exists(file))
            files << file;
    }
    return files;
}

// The loaded module, kept loaded for the rest of the run; nullptr when none was found.
QLibrary* load(const QString& module)
{
    // A failed search is remembered as a null entry, so it is not repeated and its warning appears
    // once. A folder added after that no longer helps the module, so add folders before the first
    // resolve().
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    if (const auto found = loaded.find(module); found != loaded.end())
        return found->second.get();
    std::unique_ptr<QLibrary> library;
    // A file that exists but does not load is reported and the next folder gets its turn; the
    // reset leaves null if it was the last.
    for (const QString& file : candidateFiles(module)) {
        library = std::make_unique<QLibrary>(file);
        if (library->load())
            break;
        qWarning("Cannot load %s: %s", qPrintable(file), qPrintable(library->errorString()));
        library.reset();
    }
    if (!library)
        qWarning("The module %s was not found", qPrintable(module));
    return loaded.emplace(module, std::move(library)).first->second.get();
}

} // namespace

void addSearchFolder(const QString& folder)
{
    // The folder added last is looked in first.
    addedFolders().prepend(folder);
}

void removeSearchFolder(const QString& folder)
{
    addedFolders().removeAll(folder);
}

bool isPresent(const QString& module)
{
    // True means only that a file exists; loading it may still fail.
    return !candidateFiles(module).isEmpty();
}

QFunctionPointer resolve(const QString& module, const char* symbol)
{
    QLibrary* library = load(module);
    if (!library)
        return nullptr;
    const QFunctionPointer function = library->resolve(symbol);
    if (!function)
        qWarning("The module %s lacks %s", qPrintable(module), symbol);
    return function;
}

} // namespace LoadableModules
