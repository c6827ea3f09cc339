#pragma once

#include <QLocale>
#include <QMarginsF>
#include <QPageSize>

// The pages shared items are laid out on, printed or written to PDF: the local paper size with
// margins of 20 mm.
namespace PageSetup {

inline QPageSize localPageSize()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

inline const QMarginsF marginsInMillimetres(20, 20, 20, 20);

} // namespace PageSetup
