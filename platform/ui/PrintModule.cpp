/*
 * Forwards printing calls to functions resolved from a loadable module at each call, with a
 * fallback result when one is not found.
 */
#include "PrintModule.h"

#include "LoadableModules.h"

namespace PrintModule {
namespace {

const QString moduleName = QStringLiteral("kestrelpad-print");

} // namespace

bool isAvailable()
{
    return LoadableModules::isPresent(moduleName);
}

Outcome print(QWidget* window, const SetUpPrinter& setUp, const PaintPages& paint)
{
    // The cast is unchecked, so the resolved function must have exactly the PrintFunction
    // signature.
    const auto function
        = reinterpret_cast<PrintFunction>(LoadableModules::resolve(moduleName, printSymbol));
    return function ? function(window, setUp, paint) : Outcome {};
}

bool runPrintDialog(QPrinter& printer, QWidget* parent)
{
    const auto function
        = reinterpret_cast<DialogFunction>(LoadableModules::resolve(moduleName, dialogSymbol));
    // A function that cannot be resolved gives the same false as a dialog that returns false.
    return function && function(printer, parent);
}

} // namespace PrintModule
