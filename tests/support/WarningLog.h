#pragma once

#include <QStringList>
#include <QtGlobal>

#include <algorithm>

// Collects the warnings Qt's message handler receives while it lives, passing them on to the
// handler it replaced, so a test can check what the platform reports on standard error.
class WarningLog {
public:
    WarningLog()
    {
        warnings().clear();
        s_previous = qInstallMessageHandler(&WarningLog::record);
    }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    static QStringList& warnings()
    {
        static QStringList collected;
        return collected;
    }

    // The warnings that mention every one of the words.
    static QStringList mentioning(const QStringList& words)
    {
        QStringList result;
        for (const QString& warning : warnings()) {
            if (std::all_of(words.begin(), words.end(),
                    [&](const QString& word) { return warning.contains(word); }))
                result << warning;
        }
        return result;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg)
            warnings() << message;
        if (s_previous)
            s_previous(type, context, message);
    }

    inline static QtMessageHandler s_previous = nullptr;
};
