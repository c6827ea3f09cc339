#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// The built program started offscreen in a home of its own, asked to quit once its first
// window has painted.
class FirstPaintProgram {
public:
    explicit FirstPaintProgram(const QProcessEnvironment& extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("KESTRELPAD_REPORT_FIRST_PAINT"), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        environment.insert(extra);
        process.setProcessEnvironment(environment);
    }

    // Whether the program quit by itself within half a minute.
    bool run()
    {
        process.start(QStringLiteral(KESTRELPAD_PROGRAM), {});
        if (process.waitForFinished(30000))
            return true;
        process.kill();
        process.waitForFinished();
        return false;
    }

    QProcess process;

private:
    QTemporaryDir m_home;
};
