#pragma once

#include "UIActivity.h"
#include "UIActivityServices.h"

#include <memory>
#include <vector>

// The activities every activity sheet offers on a Linux desktop, in the order it shows them:
// copy, save to a folder, send by email, print (where the print module is there), save as PDF.
std::vector<UIActivityPtr> systemActivities(std::shared_ptr<const UIActivityServices> services);

// Tells the person over `window` (may be null) that an activity failed, without waiting for
// them to read it.
void showActivityFailure(QWidget* window, const QString& title, const QString& text);

// The base of the system's activities: they reach dialogs and programs through the services.
class SystemActivity : public UIActivity {
public:
    explicit SystemActivity(std::shared_ptr<const UIActivityServices> services)
        : m_services(std::move(services))
    { }

protected:
    const UIActivityServices& services() const { return *m_services; }

private:
    std::shared_ptr<const UIActivityServices> m_services;
};

// The text as plain text and the images as image data, so that a text editor pastes the text
// and an image editor an image.
class CopyActivity : public SystemActivity {
public:
    using SystemActivity::SystemActivity;
    UIActivityType activityType() const override { return UIActivityTypes::copyToPasteboard; }
    NSString activityTitle() const override;
    QIcon activityImage() const override;
    bool performWithActivityItems(const UIActivityItems& items, QWidget* window) override;
};

// The text as a text file and each image in its encoded form, into a folder the person picks.
class SaveToFolderActivity : public SystemActivity {
public:
    using SystemActivity::SystemActivity;
    UIActivityType activityType() const override { return UIActivityTypes::saveToFolder; }
    NSString activityTitle() const override;
    QIcon activityImage() const override;
    bool performWithActivityItems(const UIActivityItems& items, QWidget* window) override;
};

// A new message in the person's mail program with the text as its body and the images
// attached; where the desktop has no composer, a mailto: link with the body alone.
class MailActivity : public SystemActivity {
public:
    using SystemActivity::SystemActivity;
    UIActivityType activityType() const override { return UIActivityTypes::mail; }
    NSString activityTitle() const override;
    QIcon activityImage() const override;
    bool performWithActivityItems(const UIActivityItems& items, QWidget* window) override;
};

// The text and the images on pages, to a printer the person picks.
class PrintActivity : public SystemActivity {
public:
    using SystemActivity::SystemActivity;
    UIActivityType activityType() const override { return UIActivityTypes::print; }
    NSString activityTitle() const override;
    QIcon activityImage() const override;
    bool performWithActivityItems(const UIActivityItems& items, QWidget* window) override;
};

// The same pages into a PDF file the person names.
class SaveAsPDFActivity : public SystemActivity {
public:
    using SystemActivity::SystemActivity;
    UIActivityType activityType() const override { return UIActivityTypes::saveAsPDF; }
    NSString activityTitle() const override;
    QIcon activityImage() const override;
    bool performWithActivityItems(const UIActivityItems& items, QWidget* window) override;
};
