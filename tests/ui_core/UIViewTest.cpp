/*
 * Checks views against the Qt widgets they drive: how the two are owned and destroyed, when a
 * hidden or moved view shows, how backgrounds and borders are painted, and how a tint passes down
 * to subviews. Superviews hold their subviews by shared pointer, while Qt deletes child widgets
 * through their parent widget. The ownership tests therefore release the two sides in different
 * orders and watch through weak_ptr and QPointer what remains. The painting tests render a view
 * into an image and read single pixels, some of them at a scale where a point covers several
 * device pixels.
 */
#include "UiCoreSupport.h"

#include "ui/UIColor.h"
#include "ui/UIGestureRecognizer.h"
#include "ui/UIInteraction.h"
#include "ui/UILabel.h"
#include "ui/UIScreen.h"
#include "ui/UIView.h"

#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

namespace {

using ViewHierarchyTest = GuiTest;

TEST_F(ViewHierarchyTest, AddSubviewReparentsTheWidgetAndMovesBetweenSuperviews)
{
    auto first = std::make_shared<UIView>();
    auto second = std::make_shared<UIView>();
    auto child = std::make_shared<UIView>();

    first->addSubview(child);
    EXPECT_EQ(child->superview(), first.get());
    EXPECT_EQ(child->widget()->parentWidget(), first->widget());
    ASSERT_EQ(first->subviews().size(), 1u);
    EXPECT_EQ(first->subviews()[0], child);
    EXPECT_TRUE(child->isDescendantOfView(first.get()));

    // The child still belongs to the first view here, so adding it has to clear the old
    // superview's list as well as move the widget.
    second->addSubview(child);
    EXPECT_EQ(child->superview(), second.get());
    EXPECT_EQ(child->widget()->parentWidget(), second->widget());
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_EQ(second->subviews().size(), 1u);
    EXPECT_FALSE(child->isDescendantOfView(first.get()));

    // Adding again, or adding a view to itself, changes nothing.
    second->addSubview(child);
    child->addSubview(child);
    EXPECT_EQ(second->subviews().size(), 1u);
    EXPECT_TRUE(child->subviews().empty());
}

TEST_F(ViewHierarchyTest, RemoveFromSuperviewDetachesTheWidgetAndReleasesTheView)
{
    auto parent = std::make_shared<UIView>();
    auto child = std::make_shared<UIView>();
    parent->addSubview(child);
    QPointer<QWidget> widget = child->widget();

    child->removeFromSuperview();
    EXPECT_EQ(child->superview(), nullptr);
    // The detached widget is still there to be asked, because the test holds the child and the
    // child holds its widget.
    EXPECT_EQ(widget->parentWidget(), nullptr);
    EXPECT_TRUE(parent->subviews().empty());

    // The superview no longer keeps the child alive; its last holder takes the widget with it.
    parent->addSubview(child);
    std::weak_ptr<UIView> watch = child;
    child.reset();
    ASSERT_FALSE(watch.expired());
    // The temporary from lock() becomes the last holder once the superview lets go. It ends with
    // this statement, so view and widget are gone on the next line.
    watch.lock()->removeFromSuperview();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(widget.isNull());
}

TEST_F(ViewHierarchyTest, DestroyingTheTopViewDestroysEveryWidgetBelowIt)
{
    auto top = std::make_shared<UIView>();
    auto middle = std::make_shared<UIView>();
    auto kept = std::make_shared<UILabel>();
    top->addSubview(middle);
    middle->addSubview(kept);
    middle->addSubview(std::make_shared<UIView>());
    QPointer<QWidget> topWidget = top->widget();
    QPointer<QWidget> middleWidget = middle->widget();
    QPointer<QWidget> keptWidget = kept->widget();
    std::weak_ptr<UIView> watchMiddle = middle;
    // From here on the middle view lives only through the top one, while the label keeps a holder
    // outside the tree.
    middle.reset();

    top.reset();

    EXPECT_TRUE(topWidget.isNull());
    EXPECT_TRUE(middleWidget.isNull());
    EXPECT_TRUE(watchMiddle.expired());
    // A subview someone else still holds survives its widget and forgets the dead superview.
    EXPECT_TRUE(keptWidget.isNull());
    EXPECT_EQ(kept->superview(), nullptr);
    EXPECT_EQ(kept->widget(), nullptr);
    EXPECT_FALSE(kept->isHidden());
    // Without a widget behind the label these setters still have to return normally. The frame
    // given here is not kept: frame() answers with an empty rectangle, not one of 10 by 10.
    kept->setHidden(true);
    kept->setFrame(QRectF(0, 0, 10, 10));
    kept->setBackgroundColor(UIColor::whiteColor());
    kept->setText(QStringLiteral("gone"));
    EXPECT_EQ(kept->frame(), QRectF());
}

TEST_F(ViewHierarchyTest, AViewWhoseWidgetLiesInsideAnotherWidgetDeletesItOnce)
{
    auto container = std::make_unique<QWidget>();
    auto view = std::make_shared<UIView>();
    // Now both the container and the view would delete this widget. The view goes first here, and
    // the container must be left with no child to delete a second time.
    view->widget()->setParent(container.get());
    QPointer<QWidget> widget = view->widget();

    view.reset();
    EXPECT_TRUE(widget.isNull());
    EXPECT_TRUE(container->findChildren<QWidget*>().isEmpty());
}

// Something parented to the view's own widget keeps the view alive, as a connection's
// receiver capturing the view would.
class Keeper : public QObject {
public:
    Keeper(QObject* parent, UIViewPtr view)
        : QObject(parent)
        , m_view(std::move(view))
    { }

private:
    // Closes a ring: the view owns its widget, the widget owns this object, and this object holds
    // the view. Dropping outside references cannot break it; only deleting the widget does.
    UIViewPtr m_view;
};

TEST_F(ViewHierarchyTest, AViewReleasedWhileQtDeletesItsWidgetDoesNotDeleteItAgain)
{
    auto container = std::make_unique<QWidget>();
    auto view = std::make_shared<UIView>();
    view->addSubview(std::make_shared<UILabel>());
    view->widget()->setParent(container.get());
    std::weak_ptr<UIView> watch = view;
    // No delete is needed, as the parent widget owns the object.
    new Keeper(view->widget(), view);
    view.reset();
    ASSERT_FALSE(watch.expired());

    // The container deletes the widget, the widget deletes the Keeper, and the Keeper drops the
    // last reference to the view. The view is thus destroyed while its widget's destructor is
    // still running, and deleting the widget again at that point would be a double delete.
    container.reset();

    EXPECT_TRUE(watch.expired());
}

TEST_F(ViewHierarchyTest, AViewOutlivingItsWidgetStaysUsable)
{
    auto parent = std::make_shared<UIView>();
    auto child = std::make_shared<UIView>();
    parent->addSubview(child);
    // Takes the widget away without the view's doing, as happens when Qt deletes a parent widget.
    delete child->widget();

    EXPECT_EQ(child->widget(), nullptr);
    EXPECT_EQ(UIView::enclosingView(parent->widget()), parent.get());
    auto grandchild = std::make_shared<UIView>();
    // From here on the child has no widget to reparent, hide or detach, so these calls have to
    // work on the tree of views alone.
    child->addSubview(grandchild);
    child->setHidden(true);
    child->removeFromSuperview();
    parent->addSubview(child);
    EXPECT_EQ(child->superview(), parent.get());
}

TEST_F(ViewHierarchyTest, RecognizersAndInteractionsOutlivingTheirViewForgetIt)
{
    class Counting : public UIInteraction {
    public:
        void didMoveToView(UIView* view) override
        {
            // Null is recorded like any other view, so the list also shows when the interaction
            // was told that it had lost its view.
            moves.push_back(view);
            UIInteraction::didMoveToView(view);
        }
        std::vector<UIView*> moves;
    };
    auto view = std::make_shared<UIView>();
    auto recognizer = UIHoverGestureRecognizer::initWithTarget(nullptr, "hovering:");
    auto interaction = std::make_shared<Counting>();
    view->addGestureRecognizer(recognizer);
    view->addInteraction(interaction);
    EXPECT_EQ(interaction->view(), view.get());

    view.reset();

    EXPECT_EQ(recognizer->view(), nullptr);
    EXPECT_EQ(interaction->view(), nullptr);
    // Forgetting the view is not enough: the interaction has to be told, and the last move it sees
    // is to no view.
    EXPECT_EQ(interaction->moves.back(), nullptr);
}

TEST_F(ViewHierarchyTest, FromWidgetAndEnclosingViewFindTheViewOfAWidget)
{
    auto view = std::make_shared<UIView>();
    auto* plain = new QWidget(view->widget());
    auto* deeper = new QLabel(plain);

    EXPECT_EQ(UIView::fromWidget(view->widget()), view.get());
    // fromWidget() accepts only a view's own widget. enclosingView() climbs instead: from the
    // label through the plain widget to the widget of the view.
    EXPECT_EQ(UIView::fromWidget(plain), nullptr);
    EXPECT_EQ(UIView::enclosingView(deeper), view.get());
    EXPECT_EQ(UIView::enclosingView(nullptr), nullptr);
}

using ViewVisibilityTest = GuiTest;

TEST_F(ViewVisibilityTest, HiddenHidesTheWidgetAndSurvivesReparenting)
{
    auto top = std::make_shared<UIView>();
    auto shown = std::make_shared<UIView>();
    auto hidden = std::make_shared<UIView>();
    // Set before there is a superview, so the view has to remember it until its widget joins a
    // window.
    hidden->setHidden(true);
    top->addSubview(shown);
    top->addSubview(hidden);
    top->widget()->resize(100, 100);
    top->widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top->widget()));

    EXPECT_TRUE(shown->widget()->isVisible());
    EXPECT_FALSE(shown->isHidden());
    EXPECT_FALSE(hidden->widget()->isVisible());
    EXPECT_TRUE(hidden->isHidden());

    shown->setHidden(true);
    hidden->setHidden(false);
    EXPECT_FALSE(shown->widget()->isVisible());
    EXPECT_TRUE(hidden->widget()->isVisible());

    // Moving a view between superviews keeps what it was told.
    auto other = std::make_shared<UIView>();
    top->addSubview(other);
    // Qt makes a widget invisible whenever its parent changes. After the move the view therefore
    // has to show its widget again, but only if it was not told to hide.
    other->addSubview(shown);
    other->addSubview(hidden);
    EXPECT_TRUE(shown->isHidden());
    EXPECT_FALSE(shown->widget()->isVisible());
    EXPECT_FALSE(hidden->isHidden());
    EXPECT_TRUE(hidden->widget()->isVisible());
}

TEST_F(ViewVisibilityTest, AViewRemovedAndAddedAgainShowsAgain)
{
    auto top = std::make_shared<UIView>();
    auto child = std::make_shared<UIView>();
    top->addSubview(child);
    top->widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top->widget()));

    child->removeFromSuperview();
    // isHidden() reports what the view was told, not whether it can be seen: it stays false while
    // the detached widget is off the screen.
    EXPECT_FALSE(child->isHidden());
    EXPECT_FALSE(child->widget()->isVisible());
    top->addSubview(child);

    EXPECT_FALSE(child->isHidden());
    EXPECT_TRUE(child->widget()->isVisible());
    top->widget()->hide();
}

TEST_F(ViewVisibilityTest, AViewOutsideAnyHierarchyNeverShowsAsAWindow)
{
    auto loose = std::make_shared<UIView>();
    loose->setHidden(true);
    EXPECT_TRUE(loose->isHidden());
    // In Qt, showing a widget that has no parent opens it as a window. Unhiding a loose view must
    // therefore only note the wish, which is carried out once the view joins a superview.
    loose->setHidden(false);
    EXPECT_FALSE(loose->isHidden());
    EXPECT_FALSE(loose->widget()->isVisible());

    auto top = std::make_shared<UIView>();
    top->widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top->widget()));
    top->addSubview(loose);
    EXPECT_TRUE(loose->widget()->isVisible());
    top->widget()->hide();
}

TEST_F(ViewVisibilityTest, FrameIsTheWidgetGeometryInTheSuperviewAndBoundsStartAtZero)
{
    auto top = std::make_shared<UIView>();
    auto child = std::make_shared<UIView>();
    top->addSubview(child);

    child->setFrame(QRectF(10, 20, 30, 40));

    EXPECT_EQ(child->frame(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(child->widget()->geometry(), QRect(10, 20, 30, 40));
    // Bounds keep the size of the frame and drop its origin, so (10, 20, 30, 40) becomes (0, 0,
    // 30, 40).
    EXPECT_EQ(child->bounds(), QRectF(0, 0, 30, 40));
}

// Paints a view and its subviews as a screen of the given scale shows them.
QImage painted(const UIViewPtr& view, qreal ratio = 1)
{
    return renderAt(view->widget(), ratio);
}

class ViewPaintingTest : public GuiTest {
protected:
    PaletteScope paletteScope;
};

TEST_F(ViewPaintingTest, APlainViewPaintsItsBackgroundColour)
{
    auto top = std::make_shared<UIView>();
    top->widget()->resize(40, 40);
    auto child = std::make_shared<UIView>();
    top->addSubview(child);
    child->setFrame(QRectF(10, 10, 20, 20));
    top->setBackgroundColor(UIColor::colorWithColor(QColor(0, 0, 255)));
    child->setBackgroundColor(UIColor::colorWithColor(QColor(255, 0, 0)));

    QImage image = painted(top);
    // The child covers 10 to 30 in both directions, so (2, 2) shows the top view alone and (15,
    // 15) shows the child.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(255, 0, 0));

    child->setBackgroundColor(nullptr);
    image = painted(top);
    // Without a background the child is transparent, so the blue of its superview comes through at
    // the same point.
    EXPECT_EQ(image.pixelColor(15, 15), QColor(0, 0, 255));
}

// Names the kind of widget a view gets: its own default one, or a QLabel handed to it. Each
// background test runs on both, because the two need not paint by the same route.
struct BackgroundCase {
    const char* name;
    bool plainView;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure would print the case as raw bytes.
void PrintTo(const BackgroundCase& row, std::ostream* out)
{
    *out << row.name;
}

class ViewBackgroundFollowsPalette : public ViewPaintingTest,
                                     public ::testing::WithParamInterface<BackgroundCase> {
protected:
    UIViewPtr makeView() const
    {
        if (GetParam().plainView)
            return std::make_shared<UIView>();
        return std::make_shared<UIView>(new QLabel);
    }
};

TEST_P(ViewBackgroundFollowsPalette, ADynamicBackgroundRepaintsWithTheApplicationPalette)
{
    setApplicationPalette(lightPalette());
    auto top = std::make_shared<UIView>();
    top->widget()->resize(40, 40);
    UIViewPtr view = makeView();
    top->addSubview(view);
    view->setFrame(QRectF(0, 0, 40, 40));
    view->setBackgroundColor(UIColor::systemBackgroundColor());
    EXPECT_EQ(painted(top).pixelColor(20, 20), lightPalette().color(QPalette::Base));

    // The view is not touched between the two checks, so the colour has to be resolved again for
    // the new palette rather than stored when it was set.
    setApplicationPalette(darkPalette());
    EXPECT_EQ(painted(top).pixelColor(20, 20), darkPalette().color(QPalette::Base));

    view->setBackgroundColor(UIColor::colorWithLightAndDark(QColor(1, 2, 3), QColor(4, 5, 6)));
    // The dark palette is still in force, so the second colour of the pair is due; the first one
    // follows once the palette is light again.
    EXPECT_EQ(painted(top).pixelColor(20, 20), QColor(4, 5, 6));
    setApplicationPalette(lightPalette());
    EXPECT_EQ(painted(top).pixelColor(20, 20), QColor(1, 2, 3));

    view->setBackgroundColor(nullptr);
    // Neither view has a background now, which leaves the plain window colour.
    EXPECT_EQ(painted(top).pixelColor(20, 20), lightPalette().color(QPalette::Window));
}

TEST_P(ViewBackgroundFollowsPalette, AWindowColouredBackgroundFollowsTheWindowColour)
{
    setApplicationPalette(lightPalette());
    auto top = std::make_shared<UIView>();
    top->widget()->resize(40, 40);
    // The green tells two results apart: if the view painted nothing, the pixel would be (0, 128,
    // 0) and not the window colour.
    top->setBackgroundColor(UIColor::colorWithColor(QColor(0, 128, 0)));
    UIViewPtr view = makeView();
    top->addSubview(view);
    view->setFrame(QRectF(0, 0, 40, 40));
    // The window colour of the palette the view lies in, not a colour it set on itself.
    view->setBackgroundColor(UIColor::secondarySystemBackgroundColor());
    EXPECT_EQ(painted(top).pixelColor(20, 20), lightPalette().color(QPalette::Window));

    setApplicationPalette(darkPalette());
    EXPECT_EQ(painted(top).pixelColor(20, 20), darkPalette().color(QPalette::Window));
}

TEST_P(ViewBackgroundFollowsPalette, ADynamicBackgroundResolvesAgainstThePaletteOfItsWindow)
{
    setApplicationPalette(lightPalette());
    auto top = std::make_shared<UIView>();
    top->widget()->resize(40, 40);
    // Only this widget turns dark while the application stays light, so the dark colour can come
    // only from the palette the view inherits.
    top->widget()->setPalette(darkPalette());
    UIViewPtr view = makeView();
    top->addSubview(view);
    view->setFrame(QRectF(0, 0, 40, 40));
    view->setBackgroundColor(UIColor::colorWithLightAndDark(QColor(1, 2, 3), QColor(4, 5, 6)));
    EXPECT_EQ(painted(top).pixelColor(20, 20), QColor(4, 5, 6));

    top->widget()->setPalette(lightPalette());
    EXPECT_EQ(painted(top).pixelColor(20, 20), QColor(1, 2, 3));
}

// The names become the end of each test's name, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Widgets, ViewBackgroundFollowsPalette,
    ::testing::Values(
        BackgroundCase { "PlainView", true }, BackgroundCase { "OtherWidget", false }),
    [](const auto& info) { return std::string(info.param.name); });

struct BorderCase {
    const char* name;
    // Device pixels for each point, used both for the rendering and for the width of the border.
    qreal scale;
};

void PrintTo(const BorderCase& row, std::ostream* out)
{
    *out << row.name;
}

class LayerBorder : public ViewPaintingTest, public ::testing::WithParamInterface<BorderCase> { };

TEST_P(LayerBorder, OnePointOverScaleIsOneDevicePixelWide)
{
    const qreal scale = GetParam().scale;
    auto view = std::make_shared<UIView>();
    view->widget()->resize(20, 20);
    view->setBackgroundColor(UIColor::whiteColor());
    view->layer().setBorderColor(UIColor::colorWithColor(QColor(255, 0, 0)));
    // At scale 2 this is half a point, and 0.5 times 2 is one device pixel. At scale 1 it is a
    // whole point, which is also one pixel.
    view->layer().setBorderWidth(1 / scale);

    const QImage image = painted(view, scale);
    ASSERT_EQ(image.size(), QSize(20, 20) * scale);
    // At scale 2 the 20-point view gives an image 40 pixels wide, so last is 39 and middle is 20.
    const int last = image.width() - 1;
    const int middle = image.width() / 2;
    for (const QPoint edge :
        { QPoint(0, middle), QPoint(last, middle), QPoint(middle, 0), QPoint(middle, last) })
        EXPECT_EQ(image.pixelColor(edge), QColor(255, 0, 0)) << edge.x() << ',' << edge.y();
    // The next pixel inwards must be pure white on all four sides, which rules out a border that
    // is too wide or blurred over two pixels.
    for (const QPoint inside : { QPoint(1, middle), QPoint(last - 1, middle), QPoint(middle, 1),
             QPoint(middle, last - 1) })
        EXPECT_EQ(image.pixelColor(inside), QColor(255, 255, 255))
            << inside.x() << ',' << inside.y();
}

INSTANTIATE_TEST_SUITE_P(Scales, LayerBorder,
    ::testing::Values(BorderCase { "Scale1", 1 }, BorderCase { "Scale2", 2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewPaintingTest, ChangingTheLayerRepaints)
{
    auto view = std::make_shared<UIView>();
    view->widget()->resize(20, 20);
    view->setBackgroundColor(UIColor::whiteColor());
    view->widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->widget()));

    view->layer().setBorderColor(UIColor::colorWithColor(QColor(0, 0, 255)));
    view->layer().setBorderWidth(2);

    // qWaitFor() keeps the event loop running while it polls. The point (0, 10) lies in the left
    // border, halfway down the view.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view->widget()->grab().toImage().pixelColor(0, 10) == QColor(0, 0, 255); }));
    view->widget()->hide();
}

// Counts the tint changes a view is told of.
class TintedView : public UIView {
public:
    int changes = 0;

protected:
    void tintColorDidChange() override { ++changes; }
};

TEST(ViewTint, IsInheritedFromTheNearestSuperviewThatSetsOne)
{
    auto top = std::make_shared<UIView>();
    auto middle = std::make_shared<UIView>();
    auto leaf = std::make_shared<UIView>();
    top->addSubview(middle);
    middle->addSubview(leaf);
    // With no tint set on the way up, the default one is the answer.
    EXPECT_EQ(leaf->tintColor(), UIColor::tintColor());

    auto blue = UIColor::colorWithColor(Qt::blue);
    auto red = UIColor::colorWithColor(Qt::red);
    top->setTintColor(blue);
    EXPECT_EQ(leaf->tintColor(), blue);
    middle->setTintColor(red);
    EXPECT_EQ(leaf->tintColor(), red);
    EXPECT_EQ(top->tintColor(), blue);
    // Null takes away the view's own tint, so the leaf looks past it and finds the blue of the top
    // view again.
    middle->setTintColor(nullptr);
    EXPECT_EQ(leaf->tintColor(), blue);

    leaf->removeFromSuperview();
    EXPECT_EQ(leaf->tintColor(), UIColor::tintColor());
}

TEST(ViewTint, ChangesReachEverySubviewThatInheritsAndOnlyThose)
{
    auto top = std::make_shared<UIView>();
    auto inheriting = std::make_shared<TintedView>();
    auto own = std::make_shared<TintedView>();
    auto belowOwn = std::make_shared<TintedView>();
    top->addSubview(inheriting);
    top->addSubview(own);
    own->addSubview(belowOwn);
    own->setTintColor(UIColor::colorWithColor(Qt::green));
    // Building the tree and setting the green may already have been reported, so counting starts
    // afresh here.
    inheriting->changes = own->changes = belowOwn->changes = 0;

    top->setTintColor(UIColor::colorWithColor(Qt::blue));
    EXPECT_EQ(inheriting->changes, 1);
    // A view with its own tint stops the news: its colour stays green, and so does that of the
    // view below, which inherits from it.
    EXPECT_EQ(own->changes, 0);
    EXPECT_EQ(belowOwn->changes, 0);

    // Moving into a differently tinted superview is a tint change too.
    auto other = std::make_shared<UIView>();
    other->setTintColor(UIColor::colorWithColor(Qt::red));
    other->addSubview(inheriting);
    // The view goes from blue to red, and the move counts as one change although it leaves one
    // superview and enters another.
    EXPECT_EQ(inheriting->changes, 2);
}

} // namespace

namespace {

TEST(Screen, ScaleIsThePrimaryScreensDevicePixelRatio)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(UIScreen::mainScreen().scale(), QGuiApplication::primaryScreen()->devicePixelRatio());
    // Compares addresses: mainScreen() hands out one and the same object on both calls.
    EXPECT_EQ(&UIScreen::mainScreen(), &UIScreen::mainScreen());
}

// What the editor's header does: a border of one device pixel on the screen it shows on.
TEST(Screen, ABorderOfOneOverTheScaleCoversOneDevicePixel)
{
    const qreal scale = UIScreen::mainScreen().scale();
    auto view = std::make_shared<UIView>();
    view->widget()->resize(10, 10);
    view->layer().setBorderColor(UIColor::colorWithColor(QColor(255, 0, 0)));
    view->layer().setBorderWidth(1 / scale);
    const QImage image = renderAt(view->widget(), scale);
    EXPECT_EQ(image.pixelColor(0, 5), QColor(255, 0, 0));
    // The view has no background of its own here, so the inner pixel is only required not to be
    // red, whatever colour lies beneath.
    EXPECT_NE(image.pixelColor(1, 5), QColor(255, 0, 0));
}

} // namespace
