#include "ui/PageSetup.h"
#include "ui/PrintModule.h"

#include <QDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

// The entry points the program resolves once it loads the print module.
extern "C" Q_DECL_EXPORT PrintModule::Outcome kestrelpadPrint(QWidget* window,
    const PrintModule::SetUpPrinter& setUp, const PrintModule::PaintPages& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(PageSetup::localPageSize());
    printer.setPageMargins(PageSetup::marginsInMillimetres, QPageLayout::Millimeter);
    if (!setUp(printer, window))
        return { PrintModule::Outcome::Cancelled, {} };
    if (paint(printer) && printer.printerState() != QPrinter::Error)
        return { PrintModule::Outcome::Printed, printer.printerName() };
    return { PrintModule::Outcome::Failed,
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                      : printer.printerName() };
}

extern "C" Q_DECL_EXPORT bool kestrelpadPrintDialog(QPrinter& printer, QWidget* parent)
{
    // On the heap: a window closed while the dialog runs deletes it with its other children.
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, parent);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;
    delete dialog.data();
    return accepted;
}

// The signatures the program expects.
static_assert(std::is_same_v<decltype(&kestrelpadPrint), PrintModule::PrintFunction>);
static_assert(std::is_same_v<decltype(&kestrelpadPrintDialog), PrintModule::DialogFunction>);
