/*
 * Builds the list of activities, all sharing one services object, and shows their failures in a
 * message box that does not block.
 */
#include "SystemActivities.h"

#include "PrintModule.h"

#include <QMessageBox>

std::vector<UIActivityPtr> systemActivities(std::shared_ptr<const UIActivityServices> services)
{
    std::vector<UIActivityPtr> activities { std::make_shared<CopyActivity>(services),
        std::make_shared<SaveToFolderActivity>(services), std::make_shared<MailActivity>(services) };
    // Printing needs its module; it is loaded only when the person prints.
    if (PrintModule::isAvailable())
        activities.push_back(std::make_shared<PrintActivity>(services));
    activities.push_back(std::make_shared<SaveAsPDFActivity>(services));
    return activities;
}

void showActivityFailure(QWidget* window, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
    // open() returns at once, so nobody is left to delete the box; without this it would outlive
    // its closing, until its parent goes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
