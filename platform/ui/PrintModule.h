#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Printing lives in a module of its own, loaded when the person prints, so that the program
// does not load Qt Print Support and the printing system's libraries before it shows a window.
namespace PrintModule {

// What became of a print.
struct Outcome {
    enum Result { Printed, Cancelled, Failed };
    Result result = Failed;
    // Where the pages went: the printer's name, or the file a PDF printer writes.
    QString destination;
};

// Lets the person pick and set up the printer; false when they cancel.
using SetUpPrinter = std::function<bool(QPrinter& printer, QWidget* parent)>;
// Paints the pages on the printer; false when it cannot be painted on.
using PaintPages = std::function<bool(QPagedPaintDevice& printer)>;

// The module's entry points, exported under these names.
using PrintFunction
    = Outcome (*)(QWidget* window, const SetUpPrinter& setUp, const PaintPages& paint);
using DialogFunction = bool (*)(QPrinter& printer, QWidget* parent);
inline constexpr const char* printSymbol = "kestrelpadPrint";
inline constexpr const char* dialogSymbol = "kestrelpadPrintDialog";

// Whether the module is there to be loaded, without loading it.
bool isAvailable();

// A printer for the local paper size, set up by `setUp` over `window` and painted by `paint`;
// Failed when the module cannot be loaded.
Outcome print(QWidget* window, const SetUpPrinter& setUp, const PaintPages& paint);

// The system's print dialog for the printer; false when the person cancels it.
bool runPrintDialog(QPrinter& printer, QWidget* parent);

} // namespace PrintModule
