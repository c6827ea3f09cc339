/*
 * Opens the application window under a black-and-white palette, grabs it as one image and measures
 * how far the strongest colour of each visible text and icon stands out from the colour behind it.
 * The parts are first collected as rectangles in window coordinates, each with the least ratio it
 * must reach. The pixels of each rectangle are then read from that one image, so all parts are
 * judged on the same drawing. The palette is set before the window opens, and the fixture's
 * TearDown puts the default one back.
 */
#include "LooksTestSupport.h"
#include "support/Pixels.h"

#include "ui/UIImageView.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// What a part of the window shows: its ground (the commonest colour) and, among its pixels,
// the one that stands out most from it.
struct Ink {
    QColor ground;
    QColor strongest;
    double ratio = 1;
};

// Counts the pixels by colour, takes the commonest as the ground and compares each distinct colour
// with it once. The rect is in the window's logical units. An area of one flat colour keeps ratio
// 1 and an invalid strongest colour, so text that is not drawn fails its check.
Ink inkIn(const QImage& image, const QRect& rect)
{
    const qreal scale = image.devicePixelRatio();
    // At scale 1.5 a rect from x 3, 5 wide, spans 4.5 to 12, which toAlignedRect widens to pixels
    // 4 to 11. The intersection keeps pixel() from being asked for points outside the image.
    const QRect pixels = QRectF(QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale)
                             .toAlignedRect()
                             .intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    Ink ink;
    if (counts.isEmpty())
        return ink;
    ink.ground = QColor::fromRgb(std::max_element(
        counts.keyValueBegin(), counts.keyValueEnd(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first);
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it) {
        const double ratio = contrastRatio(QColor::fromRgb(*it), ink.ground);
        if (ratio > ink.ratio) {
            ink.ratio = ratio;
            ink.strongest = QColor::fromRgb(*it);
        }
    }
    return ink;
}

struct ContrastCase {
    const char* name;
    bool dark;

    friend void PrintTo(const ContrastCase& row, std::ostream* out) { *out << row.name; }
};

class HighContrast : public LooksTest, public ::testing::WithParamInterface<ContrastCase> { };

// Every text and every icon that shows stands out from what lies behind it, as a high-contrast
// palette asks: text by 7 to 1 at least, icons by 4.5 to 1.
TEST_P(HighContrast, everyTextAndIconStandsOutFromItsGround)
{
    QApplication::setPalette(highContrastPalette(GetParam().dark));
    auto scene = openWindowWithSelectedRow(1);
    ASSERT_TRUE(scene);
    QMainWindow* window = mainWindowOf(*scene);
    const QImage image = window->grab().toImage();
    EXPECT_TRUE(image.save(screenshotPath(
        QStringLiteral("window-contrast-%1-%2").arg(GetParam().name, scaleName(window)))));

    struct Part {
        QString what;
        QRect rect;
        double least;
    };
    std::vector<Part> parts;
    // The grabbed image starts at the window's top left corner, so window coordinates are also
    // image coordinates before scaling. A part lying wholly outside the window becomes an empty
    // rect, which the measuring loop skips.
    const auto inWindow = [window](const QWidget* widget, const QRect& rect) {
        return QRect(widget->mapTo(window, rect.topLeft()), rect.size())
            .intersected(window->rect());
    };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty() && !label->size().isEmpty())
            parts.push_back({ QStringLiteral("label \"%1\"").arg(label->text()),
                inWindow(label, label->contentsRect()), 7 });
    }
    for (const QPlainTextEdit* text : window->findChildren<QPlainTextEdit*>()) {
        if (text->isVisible() && !text->toPlainText().isEmpty())
            parts.push_back({ QStringLiteral("text"),
                inWindow(text->viewport(), text->viewport()->rect()), 7 });
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->icon().isNull() && !button->size().isEmpty())
            parts.push_back({ QStringLiteral("icon of %1").arg(button->objectName()),
                inWindow(button, button->rect()), 4.5 });
    }
    // Symbols shown as images (the favourite star, the image mark) are icons too.
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const auto* view = dynamic_cast<const UIImageView*>(UIView::fromWidget(widget));
        if (view && view->image() && widget->isVisible() && !widget->size().isEmpty())
            parts.push_back({ QStringLiteral("image %1").arg(widget->objectName()),
                inWindow(widget, widget->rect()), 4.5 });
    }
    // Without this floor, a window that showed next to nothing would pass, as the loop below would
    // have nothing to check.
    ASSERT_GT(parts.size(), 10u);
    for (const Part& part : parts) {
        if (part.rect.isEmpty())
            continue;
        const Ink ink = inkIn(image, part.rect);
        EXPECT_GE(ink.ratio, part.least)
            << part.what.toStdString() << ": " << colourName(ink.strongest) << " on "
            << colourName(ink.ground);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, HighContrast,
    ::testing::Values(ContrastCase { "dark", true }, ContrastCase { "light", false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
