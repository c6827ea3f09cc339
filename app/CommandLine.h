#pragma once

class QCoreApplication;

// The program's command line: --help, --version and Qt's own options.
namespace CommandLine {

// Answers --help and --version, which need no display, exiting the process; returns when
// neither is asked.
void answerHelpOrVersion(int& argc, char** argv);

// Answers --help-all (with Qt's options) and rejects unknown options, exiting the process in
// those cases; returns otherwise. The application took Qt's options out of the arguments.
void process(const QCoreApplication& application);

} // namespace CommandLine
