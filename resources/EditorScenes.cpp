/*
 * Builds the entry editor's view controller and a navigation controller to hold it.
 * makeEntryDetailScene() sets only the share item and a loading hook; the text view, the gallery
 * and their two static rows come into being when the hook runs loadEditorTable(). The gallery in
 * turn gets factories for its cells and its header, whose button sends its action up the responder
 * chain.
 */
#include "Scenes.h"

#include "AppActions.h"

#include "editor/EntryTableViewController.h"
#include "editor/ImageCollectionViewCell.h"
#include "foundation/NSLocalizedString.h"
#include "ui/FocusRing.h"
#include "ui/UIBarButtonItem.h"
#include "ui/UICollectionView.h"
#include "ui/UIColor.h"
#include "ui/UIImage.h"
#include "ui/UIImageView.h"
#include "ui/UINavigationController.h"
#include "ui/UIStoryboard.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"
#include "ui/UITextView.h"

#include <QFrame>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Room for one line of items: margins of 6 and 10, insets of 12 and 12 and an item of 120 make
// 160, which leaves 12 for the rule and the layout's spacing. Change it together with those
// values.
constexpr double galleryRowHeight = 172;

// The header's button: a plus drawn in the tint of its view, which the header's hover
// changes, sending "addImage:" along the responder chain.
class AddPhotoButton : public QToolButton {
public:
    AddPhotoButton()
    {
        setObjectName(QStringLiteral("addPhotoButton"));
        setAutoRaise(true);
        setCursor(Qt::PointingHandCursor);
        setToolTip(Localizable::tr("Add Photo"));
        setAccessibleName(Localizable::tr("Add Photo"));
        setFixedSize(36, 36);
        FocusRing::attach(this);
        QObject::connect(this, &QToolButton::clicked, this, [this] {
            // Looked up at the click, because the UIView is put around the button only after this
            // constructor has run. Without a view the click sends nothing.
            if (UIView* view = UIView::fromWidget(this))
                view->sendAction(AppAction::addImage, view->sharedAs<NSObject>());
        });
    }

protected:
    // The base class's painting is not called, so the tool button's own frame and hover background
    // do not appear; only the glyph is drawn.
    void paintEvent(QPaintEvent*) override
    {
        UIView* view = UIView::fromWidget(this);
        const QColor ink = view ? view->tintColor()->resolvedColor(palette())
                                : palette().color(QPalette::ButtonText);
        const qreal ratio = devicePixelRatioF();
        const QSize side(22, 22);
        QPixmap glyph = UIImage::systemImageNamed(QStringLiteral("plus"))->pixmap(side, ratio);
        {
            // The inner scope ends this painter before the glyph is drawn below, as a pixmap must
            // not be read while a painter is still active on it.
            QPainter tint(&glyph);
            // SourceIn keeps the glyph's alpha and replaces its colour, so the smooth edges
            // survive the tinting. At a ratio of 2 the fill is 44 by 44, enough for every device
            // pixel of the glyph.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(QRect(QPoint(), side * ratio), ink);
        }
        QPainter painter(this);
        painter.drawPixmap(
            QRect(QPoint((width() - side.width()) / 2, (height() - side.height()) / 2), side),
            glyph);
    }
};

std::shared_ptr<UICollectionReusableView> makeGalleryHeader()
{
    auto header = std::make_shared<UICollectionReusableView>();
    header->widget()->setObjectName(QStringLiteral("galleryHeader"));
    auto button = std::make_shared<UIView>(new AddPhotoButton);
    header->addSubview(button);
    auto* layout = new QVBoxLayout(header->widget());
    // The header is 44 wide, so margins of 4 on both sides leave exactly the 36 of the button's
    // fixed size.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(button->widget(), 0, Qt::AlignCenter);
    return header;
}

std::shared_ptr<UICollectionViewCell> makeImageCell()
{
    auto cell = std::make_shared<ImageCollectionViewCell>();
    cell->imageView = std::make_shared<UIImageView>();
    cell->imageView->widget()->setObjectName(QStringLiteral("imageView"));
    cell->contentView()->addSubview(cell->imageView);
    auto* layout = new QVBoxLayout(cell->contentView()->widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cell->imageView->widget());
    return cell;
}

std::shared_ptr<UICollectionView> makeGallery()
{
    UICollectionViewFlowLayout layout;
    layout.itemSize = { 120, 120 };
    layout.minimumLineSpacing = 10;
    layout.minimumInteritemSpacing = 10;
    layout.sectionInset = { 12, 12, 12, 12 };
    layout.headerReferenceSize = { 44, 0 };
    auto gallery = std::make_shared<UICollectionView>(layout);
    gallery->widget()->setObjectName(QStringLiteral("gallery"));
    gallery->setTintColor(UIColor::colorNamed(QStringLiteral("PrimaryTint")));
    gallery->setAccessibilityLabel(Localizable::tr("Images"));
    // The gallery stores this function itself, so it captures a plain pointer: a shared one would
    // make the gallery own itself and never be freed. Items count from zero, so item 0 of 3 reads
    // as "Image 1 of 3".
    gallery->accessibilityLabelForItem = [shown = gallery.get()](const NSIndexPath& indexPath) {
        return Localizable::tr("Image %1 of %2")
            .arg(indexPath.item() + 1)
            .arg(shown->numberOfItemsInSection(indexPath.section));
    };
    gallery->registerCellFactory(QStringLiteral("ImageCollectionViewCell"), makeImageCell);
    gallery->registerSupplementaryViewFactory(
        UICollectionElementKindSectionHeader, QStringLiteral("Header"), makeGalleryHeader);
    return gallery;
}

// A static row whose content view holds one view filling it.
std::shared_ptr<UITableViewCell> makeRow(
    const NSString& name, const UIViewPtr& content, const QMargins& margins)
{
    auto cell = std::make_shared<UITableViewCell>(name);
    cell->widget()->setObjectName(name);
    cell->contentView()->addSubview(content);
    auto* layout = new QVBoxLayout(cell->contentView()->widget());
    layout->setContentsMargins(margins);
    layout->addWidget(content->widget());
    return cell;
}

void loadEditorTable(UITableView& tableView, EntryTableViewController& editor)
{
    editor.textView = std::make_shared<UITextView>();
    editor.textView->setDelegate(editor.sharedAs<EntryTableViewController>());
    editor.textView->setAccessibilityLabel(Localizable::tr("Entry Text"));
    // Tab moves on to the gallery, so the whole window is reached from the keyboard.
    editor.textView->textEdit()->setTabChangesFocus(true);
    QFont font = editor.textView->widget()->font();
    // Scaled from the font in use and not set to a fixed size, so it follows the user's choice: 10
    // points become 11.5.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    editor.textView->widget()->setFont(font);
    editor.entryCell = makeRow(QStringLiteral("entryCell"), editor.textView, QMargins(12, 8, 4, 8));
    editor.collectionView = makeGallery();
    auto galleryRow
        = makeRow(QStringLiteral("galleryCell"), editor.collectionView, QMargins(10, 6, 2, 10));
    // A hairline parts the gallery from the text above it.
    auto* rule = new QFrame(galleryRow->contentView()->widget());
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    // A plain frame line is drawn in the foreground role's colour; Mid makes it fainter than text.
    rule->setForegroundRole(QPalette::Mid);
    // The cast holds because makeRow() gives the content widget a QVBoxLayout; another layout
    // there would break this line. Index 0 puts the rule before the gallery.
    static_cast<QVBoxLayout*>(galleryRow->contentView()->widget()->layout())->insertWidget(0, rule);
    tableView.setStaticRows({ { editor.entryCell, 0 }, { galleryRow, galleryRowHeight } });
}

} // namespace

UIViewControllerPtr makeEntryDetailScene(UIStoryboard&)
{
    auto editor = std::make_shared<EntryTableViewController>();
    // The hook is kept by the editor, so it too captures a plain pointer, to avoid a cycle of
    // ownership.
    editor->onLoadTableView
        = [editor = editor.get()](UITableView& tableView) { loadEditorTable(tableView, *editor); };
    // With no target given, the action looks for its answer along the responder chain.
    auto share = UIBarButtonItem::initWithImage(
        UIImage::systemImageNamed(QStringLiteral("square.and.arrow.up")), nullptr, AppAction::share);
    // The item has an image and no title, so this is the name a screen reader can speak.
    share->setAccessibilityLabel(Localizable::tr("Share"));
    editor->navigationItem().setRightBarButtonItem(share);
    return editor;
}

UIViewControllerPtr makeEntryNavigationScene(UIStoryboard& storyboard)
{
    return std::make_shared<UINavigationController>(
        storyboard.instantiateViewControllerWithIdentifier(QStringLiteral("EntryDetail")));
}
