#include "ProcessStart.h"
#include "SavedJournal.h"

#include "app/ApplicationIdentity.h"
#include "storage/JournalDatabase.h"
#include "storage/JournalFile.h"
#include "storage/JournalSetting.h"
#include "storage/JournalWriter.h"

#include "foundation/NSUserDefaults.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstring>

// The program's start with a saved journal of 10,000 entries (1,000 of them with a 12 MP photo)
// against its start without one, each from its start to its first painted window as another
// process sees it. Both run by turns in one iteration, so both meet the same load.
namespace {

const char* const prepareOption = "--prepare-journal";

// Run in a process of its own with the home's folders, so that the setting and the file go
// where the program started in that home looks for them.
int prepareJournal(int argc, char** argv)
{
    ApplicationIdentity::setNameAndVersion();
    QApplication application(argc, argv);
    NSUserDefaults::standardUserDefaults()->setBool(
        true, QString::fromLatin1(keepJournalPreferenceKey));
    NSUserDefaults::standardUserDefaults()->synchronize();
    JournalDatabase database(JournalFile::defaultPath());
    ChunkedList<SavedRow> rows;
    const bool written = database.open() == JournalDatabase::Opening::Opened
        && JournalWriter::write(database.connection(), {}, rows,
            SavedJournal::tenThousandWithPhotos(SavedJournal::photoBytes()));
    return written ? 0 : 1;
}

bool prepareHome(const QString& home)
{
    QProcess process;
    process.setProcessEnvironment(ProcessStart::environmentWithHome(home));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(prepareOption) });
    return process.waitForFinished(600'000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

void BM_StartWithASavedJournal(benchmark::State& state)
{
    QTemporaryDir savedHome;
    QTemporaryDir emptyHome;
    if (!prepareHome(savedHome.path())) {
        state.SkipWithError("the journal could not be written");
        return;
    }
    const QString program = QStringLiteral(KESTRELPAD_PROGRAM);
    ProcessStart::timeByTurns(state,
        { program, ProcessStart::environmentWithHome(savedHome.path()) },
        { program, ProcessStart::environmentWithHome(emptyHome.path()) }, "empty");
}

} // namespace

BENCHMARK(BM_StartWithASavedJournal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], prepareOption) == 0)
        return prepareJournal(argc, argv);
    return ProcessStart::runBenchmarks(argc, argv);
}
