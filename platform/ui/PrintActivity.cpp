/*
 * Prints shared items or saves them as a PDF, with the same page painter serving both. Each
 * activity turns the items into content, has it painted on a paged device and returns true only
 * when the output succeeded. A failure is reported in the window before false is returned.
 */
#include "PageSetup.h"
#include "PrintModule.h"
#include "SharedPages.h"
#include "SystemActivities.h"
#include "SystemSymbols.h"

#include <QCoreApplication>
#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Writes the pages into the file at `path`; it shows only once they are all written, so a
// failure leaves an existing file as it was.
bool writePdf(const QString& path, const UIActivityContent& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The enclosing block destroys the writer before commit() closes the file it writes to.
        QPdfWriter writer(&file);
        // Page size, margins and resolution are set before painting starts, so that they already
        // apply to the first page.
        writer.setPageSize(PageSetup::localPageSize());
        writer.setPageMargins(PageSetup::marginsInMillimetres, QPageLayout::Millimeter);
        // At 300 dots per inch, a margin of 20 mm is about 236 dots.
        writer.setResolution(300);
        writer.setCreator(QCoreApplication::applicationName());
        if (!paintSharedPages(writer, content)) {
            file.cancelWriting();
            return false;
        }
    }
    // This also returns false when an earlier write to the file failed, for example on a full
    // disk.
    return file.commit();
}

} // namespace

NSString PrintActivity::activityTitle() const
{
    return QCoreApplication::translate("UIActivityViewController", "Print…");
}

QIcon PrintActivity::activityImage() const
{
    return SystemSymbols::icon(QStringLiteral("printer"));
}

bool PrintActivity::performWithActivityItems(const UIActivityItems& items, QWidget* window)
{
    const UIActivityContent content = UIActivityContent::fromItems(items);
    // The callback holds the content by reference, so it must not be called after this method
    // returns.
    const PrintModule::Outcome outcome = PrintModule::print(window, services().setUpPrinter,
        [&content](QPagedPaintDevice& printer) { return paintSharedPages(printer, content); });
    // An outcome that is neither Failed nor Printed returns false without a message.
    if (outcome.result != PrintModule::Outcome::Failed)
        return outcome.result == PrintModule::Outcome::Printed;
    showActivityFailure(window,
        QCoreApplication::translate("UIActivityViewController", "Could Not Print"),
        QCoreApplication::translate(
            "UIActivityViewController", "The printer “%1” did not accept the pages.")
            .arg(QDir::toNativeSeparators(outcome.destination)));
    return false;
}

NSString SaveAsPDFActivity::activityTitle() const
{
    return QCoreApplication::translate("UIActivityViewController", "Save as PDF…");
}

QIcon SaveAsPDFActivity::activityImage() const
{
    return SystemSymbols::icon(QStringLiteral("doc.richtext"));
}

bool SaveAsPDFActivity::performWithActivityItems(const UIActivityItems& items, QWidget* window)
{
    const QString path = services().choosePdfFile(window,
        QCoreApplication::translate("UIActivityViewController", "Entry") + QStringLiteral(".pdf"));
    // An empty path ends the activity without a message, before the items are turned into content.
    if (path.isEmpty())
        return false;
    if (writePdf(path, UIActivityContent::fromItems(items)))
        return true;
    showActivityFailure(window,
        QCoreApplication::translate("UIActivityViewController", "Could Not Save"),
        QCoreApplication::translate("UIActivityViewController", "“%1” cannot be written.")
            .arg(QDir::toNativeSeparators(path)));
    return false;
}
