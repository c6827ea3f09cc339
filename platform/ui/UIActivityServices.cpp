/*
 * Fills the service slots with the real desktop: file dialogs, the print dialog, program start,
 * link opening and temporary folders. The two dialog helpers set up a dialog and hand it to
 * chosenFile(), which runs and deletes it. An empty string stands for both cancelling and failure.
 * desktop() returns a new struct by value, so replacing a slot in one leaves others as they are.
 */
#include "UIActivityServices.h"

#include "PrintModule.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Runs a file dialog made on the heap (as getExistingDirectory's is not): a window closed
// while the dialog runs deletes it with its other children. The chosen path, or none.
QString chosenFile(QFileDialog* made)
{
    // exec() runs a nested event loop in which the parent may be destroyed; the pointer then turns
    // null, and the dialog must be neither read nor deleted again.
    QPointer<QFileDialog> dialog = made;
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return {};
    // Read before the dialog is deleted; value(0) gives an empty string should the list be empty.
    const QString chosen = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    return chosen;
}

QString askForFolder(QWidget* parent)
{
    auto* dialog = new QFileDialog(parent,
        QCoreApplication::translate("UIActivityViewController", "Save to Folder"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->setFileMode(QFileDialog::Directory);
    // Takes effect only in Directory mode, set just above.
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return chosenFile(dialog);
}

QString askForPdfFile(QWidget* parent, const QString& suggestedName)
{
    auto* dialog = new QFileDialog(parent,
        QCoreApplication::translate("UIActivityViewController", "Save as PDF"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(
        QCoreApplication::translate("UIActivityViewController", "PDF documents (*.pdf)"));
    // Added when the typed name has no suffix: "report" becomes "report.pdf".
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->selectFile(suggestedName);
    return chosenFile(dialog);
}

QString makeTemporaryFolder()
{
    const QString name = QCoreApplication::applicationName().isEmpty()
        ? QStringLiteral("shared")
        : QCoreApplication::applicationName();
    // QTemporaryDir makes the folder readable by its owner only.
    QTemporaryDir folder(QDir::temp().filePath(name + QStringLiteral("-XXXXXX")));
    // The local object is destroyed on return and would otherwise take the folder with it, leaving
    // the caller a dead path.
    folder.setAutoRemove(false);
    return folder.isValid() ? folder.path() : QString();
}

} // namespace

UIActivityServices UIActivityServices::desktop()
{
    // Designated initializers must follow the order in which the struct declares its members.
    return UIActivityServices {
        .chooseFolder = askForFolder,
        .choosePdfFile = askForPdfFile,
        .setUpPrinter = PrintModule::runPrintDialog,
        .findExecutable
        = [](const QString& program) { return QStandardPaths::findExecutable(program); },
        .startDetached
        = [](const QString& program,
              const QStringList& arguments) { return QProcess::startDetached(program, arguments); },
        .openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); },
        .makePrivateFolder = makeTemporaryFolder,
    };
}
