/*
 * Checks how a label chooses its text colour: a fixed colour, a highlighted one, a dynamic one
 * that depends on the palette, or none at all. The fixture hangs a fresh label under a plain top
 * view for each test, since a palette can reach the label from its window as well as from the
 * application. The tests read the outcome at three levels: the colour the label reports, the
 * WindowText entry in the palette of its QLabel, and the pixels it draws.
 */
#include "UiCoreSupport.h"

#include "ui/UIColor.h"
#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QLabel>
#include <QTest>

namespace {

class LabelTest : public GuiTest {
protected:
    PaletteScope paletteScope;

    void SetUp() override
    {
        // Set before the views exist, so comparisons with lightPalette() do not depend on the
        // desktop's own theme.
        setApplicationPalette(lightPalette());
        top = std::make_shared<UIView>();
        label = std::make_shared<UILabel>();
        top->addSubview(label);
        label->setText(QStringLiteral("Mar 05 2024"));
    }

    void TearDown() override
    {
        // This drops only the fixture's reference; the superview still holds the label until top
        // goes too.
        label.reset();
        top.reset();
        GuiTest::TearDown();
    }

    std::shared_ptr<UIView> top;
    std::shared_ptr<UILabel> label;
};

TEST_F(LabelTest, ShowsItsTextInTheQtLabel)
{
    EXPECT_EQ(label->label()->text(), QStringLiteral("Mar 05 2024"));
    EXPECT_EQ(label->text(), QStringLiteral("Mar 05 2024"));
}

TEST_F(LabelTest, ShowsTheHighlightedColourOnlyWhileHighlighted)
{
    label->setTextColor(UIColor::colorWithColor(QColor(200, 0, 0)));
    label->setHighlightedTextColor(UIColor::whiteColor());
    EXPECT_EQ(label->currentTextColor(), QColor(200, 0, 0));

    label->setHighlighted(true);
    EXPECT_TRUE(label->isHighlighted());
    EXPECT_EQ(label->label()->palette().color(QPalette::WindowText), QColor(Qt::white));

    label->setHighlighted(false);
    // Read from the widget's palette, so a QLabel left white after the highlight ends would fail
    // here.
    EXPECT_EQ(label->label()->palette().color(QPalette::WindowText), QColor(200, 0, 0));
}

TEST_F(LabelTest, WithoutAHighlightedColourAHighlightedLabelKeepsItsColour)
{
    label->setTextColor(UIColor::colorWithColor(QColor(0, 90, 0)));
    label->setHighlighted(true);
    EXPECT_EQ(label->currentTextColor(), QColor(0, 90, 0));
}

TEST_F(LabelTest, ADynamicTextColourFollowsASwitchToTheDarkPalette)
{
    label->setTextColor(UIColor::labelColor());
    label->setHighlightedTextColor(UIColor::whiteColor());
    top->widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top->widget()));
    EXPECT_EQ(label->currentTextColor(), lightPalette().color(QPalette::WindowText));

    setApplicationPalette(darkPalette());
    EXPECT_EQ(label->currentTextColor(), darkPalette().color(QPalette::WindowText));

    // Toggling makes the label work out its colour again, so one remembered from the light palette
    // would turn up.
    label->setHighlighted(true);
    label->setHighlighted(false);
    EXPECT_EQ(label->currentTextColor(), darkPalette().color(QPalette::WindowText));

    setApplicationPalette(lightPalette());
    EXPECT_EQ(label->currentTextColor(), lightPalette().color(QPalette::WindowText));
    top->widget()->hide();
}

TEST_F(LabelTest, ADynamicTextColourResolvesAgainstThePaletteOfItsWindow)
{
    // A window of its own palette, dark on a light desktop.
    top->widget()->setPalette(darkPalette());
    label->setTextColor(UIColor::secondaryLabelColor());
    // rgb() leaves the alpha out, so the secondary colour may be translucent but must share red,
    // green and blue with WindowText.
    EXPECT_EQ(label->currentTextColor().rgb(), darkPalette().color(QPalette::WindowText).rgb());

    label->setTextColor(UIColor::colorWithLightAndDark(QColor(1, 1, 1), QColor(250, 250, 250)));
    EXPECT_EQ(label->currentTextColor(), QColor(250, 250, 250));

    top->widget()->setPalette(lightPalette());
    EXPECT_EQ(label->currentTextColor(), QColor(1, 1, 1));
}

TEST_F(LabelTest, ALabelWithoutAColourTakesTheTextColourOfItsPalette)
{
    label->setTextColor(UIColor::colorWithColor(QColor(1, 2, 3)));
    label->setTextColor(nullptr);
    EXPECT_EQ(label->currentTextColor(), lightPalette().color(QPalette::WindowText));

    setApplicationPalette(darkPalette());
    EXPECT_EQ(label->currentTextColor(), darkPalette().color(QPalette::WindowText));
}

TEST_F(LabelTest, TheTextIsDrawnInTheCurrentColour)
{
    // Full block characters give solid areas of the text colour instead of thin, blended strokes.
    label->setText(QStringLiteral("\u2588\u2588\u2588\u2588"));
    label->setTextColor(UIColor::colorWithColor(QColor(0, 0, 255)));
    label->setHighlightedTextColor(UIColor::colorWithColor(QColor(255, 0, 0)));
    label->setHighlighted(true);
    label->widget()->adjustSize();

    const QImage image = renderAt(label->widget(), 1);
    bool red = false;
    bool blue = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A white pixel (255, 255, 255) counts as neither colour, because each test needs the
            // opposite channel below 60.
            red = red || (pixel.red() > 200 && pixel.blue() < 60);
            blue = blue || (pixel.blue() > 200 && pixel.red() < 60);
        }
    }
    EXPECT_TRUE(red);
    EXPECT_FALSE(blue);
}

} // namespace
