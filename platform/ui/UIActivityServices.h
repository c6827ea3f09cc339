#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QPrinter;
class QWidget;

// The dialogs and programs the system's activities reach: the desktop's own by default, and
// replaceable, so that a test sees what an activity asks for and what it starts.
struct UIActivityServices {
    // Asks for a folder; empty when the person cancels.
    std::function<QString(QWidget* parent)> chooseFolder;
    // Asks where to write a PDF file, suggesting a file name; empty when the person cancels.
    std::function<QString(QWidget* parent, const QString& suggestedName)> choosePdfFile;
    // Lets the person pick and set up a printer; false when they cancel.
    std::function<bool(QPrinter& printer, QWidget* parent)> setUpPrinter;
    // The path of a program on the search path, empty when there is none.
    std::function<QString(const QString& program)> findExecutable;
    // Starts a program with an argument list (never through a shell); false when it cannot.
    std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    // Opens a link with the desktop's handler for it; false when nothing handles it.
    std::function<bool(const QUrl& url)> openUrl;
    // A new folder only this user can read, for files handed to another program; it stays
    // after the call, as that program reads it later. Empty when none can be made.
    std::function<QString()> makePrivateFolder;

    static UIActivityServices desktop();
};
