/*
 * Shares text and images by email through the desktop's mail program. With a composer executable
 * it saves the images to files and starts the composer with the text and their paths; without one
 * it opens a mailto link instead. Success means that the composer or link was launched, not that a
 * message was sent, and each failure shows its message before false is returned.
 */
#include "MailMessage.h"
#include "SharedFiles.h"
#include "SystemActivities.h"
#include "SystemSymbols.h"

#include <QCoreApplication>

namespace {

void showMailFailure(QWidget* window, const QString& text)
{
    showActivityFailure(window,
        QCoreApplication::translate("UIActivityViewController", "Could Not Send by Email"), text);
}

} // namespace

NSString MailActivity::activityTitle() const
{
    return QCoreApplication::translate("UIActivityViewController", "Send by Email…");
}

QIcon MailActivity::activityImage() const
{
    return SystemSymbols::icon(QStringLiteral("envelope"));
}

bool MailActivity::performWithActivityItems(const UIActivityItems& items, QWidget* window)
{
    const UIActivityContent content = UIActivityContent::fromItems(items);
    const QString composer = services().findExecutable(QString::fromLatin1(MailMessage::composer));
    if (composer.isEmpty()) {
        // A link carries the text only; the images cannot go with it.
        if (services().openUrl(MailMessage::mailtoUrl(content.text)))
            return true;
        showMailFailure(window,
            QCoreApplication::translate(
                "UIActivityViewController", "No mail program is set up on this computer."));
        return false;
    }
    QStringList attachments;
    // Text alone needs no folder, and the attachment list stays empty.
    if (!content.images.empty()) {
        const QString folder = services().makePrivateFolder();
        const SavedFiles saved
            = folder.isEmpty() ? SavedFiles {} : saveToFolder(folder, {}, content.images);
        // The folder is tested on its own because without one nothing was saved, and the default
        // result says nothing about that.
        if (folder.isEmpty() || !saved.ok()) {
            showMailFailure(window,
                QCoreApplication::translate(
                    "UIActivityViewController", "The images cannot be prepared for the message."));
            return false;
        }
        attachments = saved.paths;
    }
    // The composer runs independently of this program and gets paths, not image data, so the files
    // must still exist after this returns. If it does not start, the mailto link is not tried.
    if (services().startDetached(
            composer, MailMessage::composerArguments(content.text, attachments)))
        return true;
    showMailFailure(window,
        QCoreApplication::translate(
            "UIActivityViewController", "The mail program could not be started."));
    return false;
}
