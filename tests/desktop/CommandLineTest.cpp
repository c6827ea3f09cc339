/*
 * Starts the built program as a process of its own and checks what it prints and how it exits for
 * its command line options. Each test passes its arguments to runProgram and reads the exit code,
 * standard output and standard error from the ProgramRun it returns. Information has to arrive on
 * standard output with exit code 0, and a refusal on standard error with exit code 1. Options that
 * belong to Qt are mixed in to show that they are let through.
 */
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ProgramRun {
    // Stays apart from the 0 and 1 that the tests expect, so a crashed program cannot pass for one
    // that exited by itself.
    int exitCode = -1;
    QString output;
    QString errors;
};

ProgramRun runProgram(const QStringList& arguments)
{
    QProcess program;
    program.start(QStringLiteral(KESTRELPAD_PROGRAM), arguments);
    // Waits at most 30 seconds. The result is also false when the program could not be started,
    // and the check below fails the test in both cases.
    const bool finished = program.waitForFinished(30000);
    if (!finished)
        program.kill();
    EXPECT_TRUE(finished) << "the program did not finish";
    // An exit code means something only after a normal exit, so a crash or a kill is reported as
    // -1.
    return { program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
        QString::fromLocal8Bit(program.readAllStandardOutput()),
        QString::fromLocal8Bit(program.readAllStandardError()) };
}

// Each string in expectedInOutput has to occur somewhere in the output, in any order.
struct InformationCase {
    const char* name;
    QStringList arguments;
    QStringList expectedInOutput;
};

void PrintTo(const InformationCase& informationCase, std::ostream* out)
{
    *out << informationCase.name;
}

class CommandLineInformation : public ::testing::TestWithParam<InformationCase> { };

// Help and the version print on standard output and end the program at once, without a window.
TEST_P(CommandLineInformation, PrintsAndExitsWithoutError)
{
    const ProgramRun run = runProgram(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    for (const QString& expected : GetParam().expectedInOutput)
        EXPECT_TRUE(run.output.contains(expected))
            << "missing \"" << expected.toStdString() << "\" in:\n" << run.output.toStdString();
}

// Includes the line break, so the exact comparison further down allows nothing before or after
// this one line.
const QString version = QStringLiteral("kestrelpad " KESTRELPAD_VERSION "\n");
const QStringList helpLines { QStringLiteral("Usage:"), QStringLiteral("kestrelpad"),
    QStringLiteral("journal for the desktop"), QStringLiteral("--help"),
    QStringLiteral("--version") };

// The last two cases put a Qt option and its value first, so the program has to find its own
// option behind them. Only --help-all is expected to list Qt's options too.
INSTANTIATE_TEST_SUITE_P(Options, CommandLineInformation,
    ::testing::Values(InformationCase { "help", { QStringLiteral("--help") }, helpLines },
        InformationCase { "shortHelp", { QStringLiteral("-h") }, helpLines },
        InformationCase { "helpAll", { QStringLiteral("--help-all") },
            helpLines + QStringList { QStringLiteral("--platform"), QStringLiteral("--platformtheme") } },
        InformationCase { "version", { QStringLiteral("--version") }, { version } },
        InformationCase { "shortVersion", { QStringLiteral("-v") }, { version } },
        InformationCase { "versionAfterQtOption",
            { QStringLiteral("-platform"), QStringLiteral("offscreen"),
                QStringLiteral("--version") },
            { version } },
        InformationCase { "helpAfterQtOption",
            { QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--help") },
            helpLines }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, VersionIsTheOnlyLineOnStandardOutput)
{
    const ProgramRun run = runProgram({ QStringLiteral("--version") });
    EXPECT_EQ(run.output, version);
}

// Help and the version need no display: they are answered before Qt looks for one.
TEST(CommandLine, HelpAndVersionNeedNoDisplay)
{
    for (const QString& option : { QStringLiteral("--help"), QStringLiteral("--version") }) {
        // A program that tried to open this display would fail, so exit code 0 shows that the
        // answer came first.
        const ProgramRun run = runProgram(
            { QStringLiteral("-platform"), QStringLiteral("xcb:no-such-display"), option });
        EXPECT_EQ(run.exitCode, 0) << option.toStdString() << run.errors.toStdString();
        EXPECT_FALSE(run.output.isEmpty()) << option.toStdString();
    }
}

// Qt's own options still reach Qt: only the unknown option is refused, before any window opens.
TEST(CommandLine, RefusesAnUnknownOptionButNotQtOptions)
{
    const ProgramRun run = runProgram({ QStringLiteral("-platform"), QStringLiteral("offscreen"),
        QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--no-such-option") });
    // Exit code 1 means that the program ended by itself, as a crash would give -1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("no-such-option"))) << run.errors.toStdString();
    // With the quotes, this looks for the option being named in the message and not for the bare
    // word elsewhere in the text.
    EXPECT_FALSE(run.errors.contains(QStringLiteral("'platform'"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("'style'"))) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
}

} // namespace
