#include "SystemActivities.h"

#include <QMessageBox>

std::vector<UIActivityPtr> systemActivities(std::shared_ptr<const UIActivityServices> services)
{
    return { std::make_shared<CopyActivity>(services),
        std::make_shared<SaveToFolderActivity>(services), std::make_shared<MailActivity>(services),
        std::make_shared<PrintActivity>(services), std::make_shared<SaveAsPDFActivity>(services) };
}

void showActivityFailure(QWidget* window, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
