/*
 * Gives the looks tests their common ground: contrast arithmetic, a high-contrast palette, a fixed
 * set of entries and a fixture that opens the window on them. The fixture fills the shared
 * DataService in SetUp, so the window opened later by a test finds the entries there. Tests may
 * change the application's palette freely, since TearDown resets it. The contrast functions here
 * are separate from ColorContrast, so the window is measured without relying on the application's
 * own arithmetic.
 */
#pragma once

#include "app/AppTestSupport.h"

#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"

#include <QDateTime>
#include <QDir>
#include <QPalette>
#include <QStyleFactory>

#include <cmath>

// Luminance as contrast ratios count it (sRGB, linearised).
inline double relativeLuminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

// From 1 (the same colour) to 21 (black on white).
inline double contrastRatio(const QColor& a, const QColor& b)
{
    // Taking the larger luminance on top makes the order of the arguments irrelevant. Black and
    // white give (1 + 0.05) / (0 + 0.05) = 21.
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A desktop's high-contrast palette: pure black and white, a strong selection.
inline QPalette highContrastPalette(bool dark)
{
    const QColor ground = dark ? Qt::black : Qt::white;
    const QColor ink = dark ? Qt::white : Qt::black;
    QPalette palette;
    palette.setColor(QPalette::Window, ground);
    palette.setColor(QPalette::Base, ground);
    palette.setColor(QPalette::AlternateBase, ground);
    palette.setColor(QPalette::Button, ground);
    palette.setColor(QPalette::ToolTipBase, ground);
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
             QPalette::ToolTipText, QPalette::BrightText, QPalette::PlaceholderText })
        palette.setColor(role, ink);
    // The selection has to carry its own text: black on this cyan is about 16.7 to 1, white on
    // this dark blue about 14 to 1.
    palette.setColor(
        QPalette::Highlight, dark ? QColor(0x00, 0xff, 0xff) : QColor(0x00, 0x00, 0x9f));
    palette.setColor(QPalette::HighlightedText, dark ? Qt::black : Qt::white);
    palette.setColor(QPalette::Link, dark ? QColor(0xff, 0xff, 0x00) : QColor(0x00, 0x00, 0xee));
    for (QPalette::ColorRole role :
        { QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow })
        palette.setColor(role, ink);
    // These must come after the loop above, because setColor without a group writes the colour for
    // all groups, the disabled one included. The grey is about 5.3 to 1 on black and 3.9 to 1 on
    // white.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return palette;
}

// A few entries of a week, one a favourite, one with a picture.
inline std::vector<Entry> weekOfEntries()
{
    const QStringList texts = {
        "Rain all morning. Finished the book about lighthouses.",
        "Walked up to the ridge with Mara.",
        "Market on the square: plums, honey and a blue bowl.",
        "First frost. The garden looks dusted with sugar.",
        "Concert in the old church, a cello and a piano.",
    };
    const QDateTime start(QDate(2026, 12, 14), QTime(19, 35), Qt::UTC);
    std::vector<Entry> entries;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        Entry entry = Entry::newEntry();
        // Each entry is a day and 1831 seconds after the one before it. Entry 1 therefore falls at
        // 19:35 plus 30 minutes 31 seconds, 20:05:31 UTC, which is the time the screenshot test
        // expects in the editor's title.
        entry.dateCreated = NSDate::dateWithTimeIntervalSince1970(
            double(start.addDays(i).addSecs(i * 1831).toSecsSinceEpoch()));
        entry.log = texts[i];
        entry.isFavorite = i == 1 || i == 3;
        if (i == 2) {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(QColor(70, 130, 200));
            entry.images = { std::make_shared<UIImage>(picture) };
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The window of the application on the Fusion style, the entries shown and one row selected.
class LooksTest : public AppWindowTest {
protected:
    // The base class sets up first; the entries are in place before a test opens its window.
    void SetUp() override
    {
        AppWindowTest::SetUp();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        DataService::shared().entries = weekOfEntries();
    }

    void TearDown() override
    {
        AppWindowTest::TearDown();
        QApplication::setPalette(QPalette());
    }

    // Answers null only when no window opens. If the row has no cell, the failure is recorded and
    // the scene is still returned, so a caller's check of the scene passes while the test fails.
    // EXPECT is used because gtest's ASSERT macros need a function returning void.
    std::shared_ptr<UIWindowScene> openWindowWithSelectedRow(int row)
    {
        auto scene = openWindow();
        if (!scene)
            return nullptr;
        QMainWindow* window = mainWindowOf(*scene);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        auto cell = listOf(*scene)->tableView()->cellForRowAtIndexPath(
            NSIndexPath::indexPathForRow(row, 0));
        EXPECT_TRUE(cell);
        if (!cell)
            return scene;
        QTest::mouseClick(cell->widget(), Qt::LeftButton, {}, cell->widget()->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return cell->isSelected(); }));
        return scene;
    }

    // The run's scale, as "1x", "1.5x" or "2x", for the screenshots' names.
    static QString scaleName(const QWidget* window)
    {
        return QString::number(window->devicePixelRatioF()) + QStringLiteral("x");
    }

    static QString screenshotPath(const QString& name)
    {
        // The macro must expand to a string literal. The result of mkpath is not looked at; a
        // folder that can't be made shows up when saving the image fails.
        const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + name + QStringLiteral(".png");
    }
};
