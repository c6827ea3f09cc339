#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace CommandLine {

namespace {

void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Kestrelpad, a journal for the desktop."));
    parser.addHelpOption();
    parser.addVersionOption();
}

} // namespace

void answerHelpOrVersion(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    describe(parser);
    // Qt's own options are unknown to a core application; only whether help or the version is
    // asked matters here.
    parser.parse(arguments);
    const bool version = parser.isSet(QStringLiteral("version"));
    if (!version && !parser.isSet(QStringLiteral("help")))
        return;
    const QCoreApplication application(argc, argv);
    if (version)
        parser.showVersion();
    parser.showHelp(0);
}

void process(const QCoreApplication& application)
{
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);
}

} // namespace CommandLine
