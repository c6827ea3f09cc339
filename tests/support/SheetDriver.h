/*
 * Lets a test read the buttons of an alert sheet and find one by its title.
 */
#pragma once

#include "support/UserClicks.h"

#include "ui/AlertSheetWidget.h"
#include "ui/UIAlertController.h"
#include "ui/UIView.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// The shown alert's button for an action, or null.
inline QPushButton* alertButton(UIAlertController& alert, const QString& title)
{
    // Checks that the view is loaded first, so that asking for a button does not load it. Another
    // kind of widget gives null as well.
    auto* sheet
        = alert.isViewLoaded() ? dynamic_cast<AlertSheetWidget*>(alert.view()->widget()) : nullptr;
    if (!sheet)
        return nullptr;
    for (QPushButton* shown : sheet->buttons()) {
        // Buttons are matched by accessible name; with equal titles the first one wins.
        if (shown->accessibleName() == title)
            return shown;
    }
    return nullptr;
}

// The titles of the shown alert's buttons, top to bottom.
inline QStringList alertButtonTitles(UIAlertController& alert)
{
    QStringList titles;
    if (auto* sheet = alert.isViewLoaded() ? dynamic_cast<AlertSheetWidget*>(alert.view()->widget())
                                           : nullptr) {
        for (QPushButton* shown : sheet->buttons())
            titles << shown->accessibleName();
    }
    // Empty when the view is not loaded or is no alert sheet.
    return titles;
}
