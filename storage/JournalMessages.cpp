/*
 * Builds the journal's message boxes. The two notices go through one helper that defers them to
 * the event loop, while the question about deleting opens directly and reports through a callback.
 * No caller waits for or owns a box: each deletes itself on closing and carries an object name to
 * be found by.
 */
#include "JournalMessages.h"

#include "foundation/NSLocalizedString.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace JournalMessages {

namespace {

// Shown once the event loop turns, so it comes after the window that was opening.
void show(const char* name, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    // Everything is captured by value because the caller has returned by then. `name` is copied as
    // a pointer, so it must point to text that lasts, like the constants in the header. The parent
    // is the window active when the box appears.
    QTimer::singleShot(0, qApp, [=] {
        auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
        box->setObjectName(QString::fromLatin1(name));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
    });
}

} // namespace

void tellSetAside(const QString& movedTo)
{
    show(setAsideName, QMessageBox::Warning, Localizable::tr("The Saved Journal Could Not Be Opened"),
        Localizable::tr("Kestrelpad began a new journal. The saved journal was moved to %1.")
            .arg(QDir::toNativeSeparators(movedTo)));
}

void tellUnsaved(const QString& path)
{
    show(unsavedName, QMessageBox::Warning, Localizable::tr("The Journal Cannot Be Saved"),
        Localizable::tr("Changes cannot be saved to %1. The journal stays open until Kestrelpad "
                        "quits.")
            .arg(QDir::toNativeSeparators(path)));
}

void askToDelete(const QString& path, std::function<void(bool deleteFile)> answer)
{
    auto* box = new QMessageBox(QMessageBox::Question, Localizable::tr("Delete the Saved Journal?"),
        Localizable::tr("The journal is no longer kept between launches. Its file %1 can be "
                        "deleted or kept.")
            .arg(QDir::toNativeSeparators(path)),
        QMessageBox::NoButton, QApplication::activeWindow());
    box->setObjectName(QString::fromLatin1(deleteQuestionName));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* remove = box->addButton(Localizable::tr("Delete Saved Journal"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("delete"));
    QPushButton* keep = box->addButton(Localizable::tr("Keep File"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("keep"));
    // Pressing Return keeps the file; deleting takes a deliberate choice.
    box->setDefaultButton(keep);
    // The box is the connection's context, so the handler ends with it and the captured buttons,
    // its children, are valid whenever it runs.
    QObject::connect(box, &QMessageBox::buttonClicked, box,
        [remove, keep, answer = std::move(answer)](QAbstractButton* button) {
            if (button == remove || button == keep)
                answer(button == remove);
        });
    // open() returns at once, so the caller continues before there is an answer.
    box->open();
}

} // namespace JournalMessages
