#pragma once

#include "support/Eventually.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The visible top-level widget of type T, once there is one; null after a second.
template <class T> T* waitForWindow()
{
    T* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = dynamic_cast<T*>(widget); window && window->isVisible())
                    found = window;
            }
            return found != nullptr;
        },
        1000);
    return found;
}

// Types the path into a file dialog's file name field and presses Return, as the user does.
inline void chooseInFileDialog(QFileDialog* dialog, const QString& path)
{
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    // The desktop gives a dialog back the focus when a message over it closes; offscreen, the
    // test does.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
    field->clear();
    QTest::keyClicks(field, path);
    // The completer's list would take the Return as a choice of its own.
    if (QCompleter* completer = field->completer(); completer && completer->popup())
        completer->popup()->hide();
    QTest::keyClick(field, Qt::Key_Return);
}

inline void pressEscapeInFileDialog(QFileDialog* dialog)
{
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_Escape);
}

// A home folder of the test's own with an empty pictures folder, where the image file dialog
// opens; the real home comes back when it goes.
class PicturesHome {
public:
    PicturesHome()
        : m_savedHome(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toUtf8());
        QDir(m_home.path()).mkpath(QStringLiteral("Pictures"));
    }
    ~PicturesHome() { qputenv("HOME", m_savedHome); }
    PicturesHome(const PicturesHome&) = delete;
    PicturesHome& operator=(const PicturesHome&) = delete;

    bool isValid() const { return m_home.isValid(); }
    QString path() const { return m_home.path(); }
    QString pictures() const { return m_home.filePath(QStringLiteral("Pictures")); }
    QString picture(const QString& name) const { return QDir(pictures()).filePath(name); }

private:
    QTemporaryDir m_home;
    QByteArray m_savedHome;
};
