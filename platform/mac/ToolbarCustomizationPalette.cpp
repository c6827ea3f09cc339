/*
 * Lets the user edit a bar's arrangement in a dialog with two icon lists, one for the allowed
 * items and one for the arrangement. Drags, drops and buttons all end in insertItem, removeItem or
 * moveSelected, which copy the identifiers out of the arrangement list, change the copy and hand
 * it to arrange. That gives it to the bar and rebuilds the list from what the bar then reports, so
 * the bar has the last word. The bar is held weakly, and once it is gone edits do nothing.
 */
#include "ToolbarCustomizationPalette.h"

#include "CustomizableBar.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString itemMimeType = QStringLiteral("application/x-kestrelpad-toolbar-item");
constexpr int identifierRole = Qt::UserRole;

constexpr int iconSide = 32;

// The icon as the toolbar shows it, also on a selected item (whose highlight would hide an
// icon drawn in the highlighted text colour).
QIcon paletteIcon(const QIcon& icon)
{
    const QPixmap pixmap = icon.pixmap(QSize(iconSide, iconSide));
    QIcon shown;
    shown.addPixmap(pixmap, QIcon::Normal);
    shown.addPixmap(pixmap, QIcon::Selected);
    return shown;
}

// A flexible space: a dashed frame with a double arrow across it.
QIcon flexibleSpaceIcon(const QColor& ink)
{
    QPixmap pixmap(iconSide, iconSide);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.5, Qt::DashLine));
    // The frame runs from 2.5 to 29.5 across and from 8.5 to 23.5 down, which centres it on (16,
    // 16), the middle of the arrow. These coordinates assume an icon side of 32.
    painter.drawRoundedRect(QRectF(2.5, 8.5, 27, 15), 3, 3);
    painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(8, 16), QPointF(24, 16));
    painter.drawPolyline(QPolygonF({ QPointF(11, 13), QPointF(8, 16), QPointF(11, 19) }));
    painter.drawPolyline(QPolygonF({ QPointF(21, 13), QPointF(24, 16), QPointF(21, 19) }));
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return paletteIcon(QIcon(pixmap));
}

// One dragged item as read from a drop. A position of -1 means it comes from the allowed items;
// otherwise it is the item's row in the arrangement.
struct DraggedItem {
    NSString identifier;
    int position = -1;
};

// Yields nothing for foreign data, a payload cut short or an empty identifier, so drops from
// elsewhere are ignored. The position is not checked here; insertItem and removeItem check it
// against the list.
std::optional<DraggedItem> draggedItem(const QMimeData* data)
{
    if (!data || !data->hasFormat(itemMimeType))
        return std::nullopt;
    QDataStream stream(data->data(itemMimeType));
    DraggedItem item;
    // The fields must be read in the order and with the types that itemMimeData writes.
    stream >> item.identifier >> item.position;
    if (stream.status() != QDataStream::Ok || item.identifier.isEmpty())
        return std::nullopt;
    return item;
}

// A list of items that drags them as bar items and takes such drops.
class ItemList : public QListWidget {
public:
    // Whether the list takes the dragged item, and what a drop at a row does with it.
    std::function<bool(const DraggedItem&)> accepts;
    // Called only for items that accepts has approved, with a row from 0 to count(), where count()
    // means after the last item.
    std::function<void(const DraggedItem&, int row)> dropped;
    // Decides whether a drag from this list carries its row or -1.
    bool inArrangement = false;

    explicit ItemList(QWidget* parent)
        : QListWidget(parent)
    {
        setViewMode(QListView::IconMode);
        // A single row that never wraps is what lets rowAt compare horizontal positions alone.
        setFlow(QListView::LeftToRight);
        setWrapping(false);
        setMovement(QListView::Static);
        setIconSize(QSize(iconSide, iconSide));
        setSpacing(6);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        // A static list view turns its viewport's drops off; drops land on the viewport.
        viewport()->setAcceptDrops(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

protected:
    // Replaces the base class's drag, which would carry its own data format and remove the source
    // row after a move. Here the rows change only when the drop handler rebuilds the arrangement.
    void startDrag(Qt::DropActions) override
    {
        QListWidgetItem* dragged = currentItem();
        if (!dragged)
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(ToolbarCustomizationPalette::itemMimeData(
            dragged->data(identifierRole).toString(), inArrangement ? row(dragged) : -1));
        drag->setPixmap(dragged->icon().pixmap(iconSize()));
        // This returns after the drop, by which time the arrangement may have been cleared and the
        // dragged item deleted, so the item must not be used afterwards.
        drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    }

    void dragEnterEvent(QDragEnterEvent* event) override { take(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { take(event); }

    void dropEvent(QDropEvent* event) override
    {
        const auto item = draggedItem(event->mimeData());
        if (!item || !accepts || !accepts(*item)) {
            event->ignore();
            return;
        }
        // Copying is offered as well, but a drop is always reported as a move.
        event->setDropAction(Qt::MoveAction);
        event->accept();
        // The handler may clear this very list. The item is a decoded copy, so it outlasts the
        // rows.
        if (dropped)
            dropped(*item, rowAt(event->position().toPoint()));
    }

private:
    // Serves both the enter and the move events, as an enter event is a kind of move event. The
    // same test runs again at the drop.
    void take(QDragMoveEvent* event)
    {
        const auto item = draggedItem(event->mimeData());
        if (item && accepts && accepts(*item)) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

    // The row a drop at the point goes before: items are laid out left to right.
    int rowAt(const QPoint& point) const
    {
        for (int index = 0; index < count(); ++index) {
            // With items centred at 30, 80 and 130, a drop at 70 gives row 1 and one at 200 gives
            // 3, the end of the list.
            if (point.x() < visualItemRect(item(index)).center().x())
                return index;
        }
        return count();
    }
};

} // namespace

ToolbarCustomizationPalette::ToolbarCustomizationPalette(
    const std::shared_ptr<CustomizableBar>& bar, QWidget* window)
    : QDialog(window)
    , m_bar(bar)
{
    // Without a bar the dialog still opens, with empty texts and empty lists.
    const CustomizableBar::PaletteTexts texts
        = bar ? bar->paletteTexts() : CustomizableBar::PaletteTexts();
    setObjectName(QStringLiteral("toolbarCustomizationPalette"));
    setWindowTitle(texts.windowTitle);
    setWindowModality(Qt::WindowModal);

    auto* arrangement = new ItemList(this);
    arrangement->setObjectName(QStringLiteral("toolbarArrangement"));
    arrangement->inArrangement = true;
    // Takes items from either list: an allowed item is inserted, one of its own moves.
    arrangement->accepts = [](const DraggedItem&) { return true; };
    arrangement->dropped = [this](const DraggedItem& item, int row) {
        insertItem(item.identifier, item.position, row);
    };
    m_arrangement = arrangement;

    auto* allowed = new ItemList(this);
    allowed->setObjectName(QStringLiteral("allowedToolbarItems"));
    // Dropping an item of the bar here takes it out of the bar.
    allowed->accepts = [](const DraggedItem& item) { return item.position >= 0; };
    // The row of the drop does not matter here, as the allowed items keep their order.
    allowed->dropped = [this](const DraggedItem& item, int) { removeItem(item.position); };
    m_allowed = allowed;

    m_add = new QPushButton(texts.add, this);
    m_remove = new QPushButton(texts.remove, this);
    m_moveLeft = new QPushButton(
        QCoreApplication::translate("ToolbarCustomizationPalette", "Move Left"), this);
    m_moveRight = new QPushButton(
        QCoreApplication::translate("ToolbarCustomizationPalette", "Move Right"), this);
    auto* restore = new QPushButton(
        QCoreApplication::translate("ToolbarCustomizationPalette", "Restore Default Set"), this);
    auto* done
        = new QPushButton(QCoreApplication::translate("ToolbarCustomizationPalette", "Done"), this);
    m_add->setObjectName(QStringLiteral("addToToolbar"));
    m_remove->setObjectName(QStringLiteral("removeFromToolbar"));
    m_moveLeft->setObjectName(QStringLiteral("moveLeft"));
    m_moveRight->setObjectName(QStringLiteral("moveRight"));
    restore->setObjectName(QStringLiteral("restoreDefaultSet"));
    done->setObjectName(QStringLiteral("done"));
    done->setDefault(true);

    connect(m_add, &QPushButton::clicked, this, [this] { addSelected(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(m_moveLeft, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(m_moveRight, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(restore, &QPushButton::clicked, this, [this] {
        // The bar changes its own arrangement here, so the lists only need to be read again.
        if (auto shown = m_bar.lock()) {
            shown->restoreDefaultConfiguration();
            refresh();
        }
    });
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    // Which buttons make sense depends on the current row of both lists, so either change updates
    // them.
    connect(m_arrangement, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(m_allowed, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    // Activating an item the bar already shows moves it next to the selected one, although the add
    // button is disabled for it.
    connect(m_allowed, &QListWidget::itemActivated, this, [this] { addSelected(); });

    auto* arrangementButtons = new QHBoxLayout;
    arrangementButtons->addWidget(m_moveLeft);
    arrangementButtons->addWidget(m_moveRight);
    arrangementButtons->addWidget(m_remove);
    arrangementButtons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(restore);
    bottom->addStretch();
    bottom->addWidget(done);

    auto* layout = new QVBoxLayout(this);
    auto* arrangementTitle = new QLabel(texts.arrangementTitle, this);
    // The buddy gives the list the focus when the title's mnemonic is pressed.
    arrangementTitle->setBuddy(m_arrangement);
    layout->addWidget(arrangementTitle);
    layout->addWidget(m_arrangement);
    layout->addLayout(arrangementButtons);
    auto* allowedTitle = new QLabel(texts.allowedTitle, this);
    allowedTitle->setBuddy(m_allowed);
    layout->addWidget(allowedTitle);
    layout->addWidget(m_allowed);
    auto* addButtons = new QHBoxLayout;
    addButtons->addWidget(m_add);
    addButtons->addStretch();
    layout->addLayout(addButtons);
    layout->addLayout(bottom);

    m_arrangement->setFixedHeight(96);
    m_allowed->setFixedHeight(96);
    resize(560, sizeHint().height());

    // The allowed rows are made once, with their identifiers alone. The refresh that follows adds
    // labels and icons and never adds or removes such rows.
    if (bar) {
        for (const NSString& identifier : bar->allowedIdentifiers()) {
            auto* item = new QListWidgetItem(m_allowed);
            item->setData(identifierRole, identifier);
        }
    }
    refresh();
    // Gives the add button an item to act on from the start.
    m_allowed->setCurrentRow(0);
}

// The caller owns the result until it passes it on, as startDrag does to its drag.
QMimeData* ToolbarCustomizationPalette::itemMimeData(const NSString& identifier, int position)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << identifier << position;
    auto* data = new QMimeData;
    data->setData(itemMimeType, bytes);
    return data;
}

void ToolbarCustomizationPalette::refresh()
{
    auto bar = m_bar.lock();
    if (!bar)
        return;
    // Labels and icons come from items made for the palette, never inserted.
    const QIcon spaceIcon = flexibleSpaceIcon(palette().color(QPalette::Text));
    const auto describe = [&bar, &spaceIcon](QListWidgetItem& shown) {
        const auto entry = bar->paletteEntry(shown.data(identifierRole).toString());
        // An item the bar cannot describe keeps its row without a text. Its identifier therefore
        // stays in the list and survives the next edit.
        if (!entry)
            return;
        if (entry->isSpace) {
            shown.setText(
                QCoreApplication::translate("ToolbarCustomizationPalette", "Flexible Space"));
            shown.setIcon(spaceIcon);
            return;
        }
        shown.setText(entry->label);
        shown.setToolTip(entry->toolTip);
        if (!entry->icon.isNull())
            shown.setIcon(paletteIcon(entry->icon));
    };
    // Read before clearing, which loses the current row.
    const int selected = m_arrangement->currentRow();
    m_arrangement->clear();
    for (const NSString& identifier : bar->shownIdentifiers()) {
        auto* shown = new QListWidgetItem(m_arrangement);
        shown->setData(identifierRole, identifier);
        describe(*shown);
    }
    for (int row = 0; row < m_allowed->count(); ++row)
        describe(*m_allowed->item(row));
    // Keeps the selection by row, not by item: row 4 in a list that now has three items becomes
    // row 2, and an empty list gives -1, no selection.
    m_arrangement->setCurrentRow(qMin(selected, m_arrangement->count() - 1));
    updateButtons();
}

// Reads the identifiers back from the rows, the starting point of each edit.
QStringList ToolbarCustomizationPalette::arrangement() const
{
    QStringList identifiers;
    for (int row = 0; row < m_arrangement->count(); ++row)
        identifiers.append(m_arrangement->item(row)->data(identifierRole).toString());
    return identifiers;
}

// The common end of all edits. The bar may drop identifiers it does not allow, so the list is
// rebuilt from the bar and the wanted row is limited to what is there.
void ToolbarCustomizationPalette::arrange(const QStringList& identifiers, int selected)
{
    auto bar = m_bar.lock();
    if (!bar)
        return;
    bar->setConfiguration(identifiers);
    refresh();
    m_arrangement->setCurrentRow(qBound(-1, selected, m_arrangement->count() - 1));
    updateButtons();
}

// Inserts the item before row `at`, counted before any removal. `from` is its present row, or
// negative when it comes from the allowed items.
void ToolbarCustomizationPalette::insertItem(const NSString& identifier, int from, int at)
{
    QStringList identifiers = arrangement();
    at = qBound(0, at, int(identifiers.size()));
    // An item already shown moves, as only spaces repeat.
    auto bar = m_bar.lock();
    // A missing identifier gives -1 again, which makes this a plain insertion.
    if (from < 0 && bar && !bar->repeats(identifier))
        from = int(identifiers.indexOf(identifier));
    // Taking the item out shifts the rows after it. Moving A in A, B, C from 0 to 2 leaves B, C
    // and lowers the target to 1, giving B, A, C.
    if (from >= 0 && from < identifiers.size()) {
        identifiers.removeAt(from);
        if (from < at)
            --at;
    }
    identifiers.insert(at, identifier);
    arrange(identifiers, at);
}

void ToolbarCustomizationPalette::removeItem(int position)
{
    QStringList identifiers = arrangement();
    // Covers a missing selection and a position from a drag that no longer fits the list.
    if (position < 0 || position >= identifiers.size())
        return;
    identifiers.removeAt(position);
    // The next item takes over the selection. Removing row 2 of three selects row 1, and removing
    // the only item selects none.
    arrange(identifiers, qMin(position, int(identifiers.size()) - 1));
}

void ToolbarCustomizationPalette::addSelected()
{
    QListWidgetItem* chosen = m_allowed->currentItem();
    if (!chosen)
        return;
    const int current = m_arrangement->currentRow();
    // Goes right after the selected item, so with row 1 selected it is inserted at 2. With no
    // selection it goes to the end.
    insertItem(chosen->data(identifierRole).toString(), -1,
        current < 0 ? m_arrangement->count() : current + 1);
}

void ToolbarCustomizationPalette::removeSelected()
{
    // Without a selection the row is -1, which removeItem ignores.
    removeItem(m_arrangement->currentRow());
}

void ToolbarCustomizationPalette::moveSelected(int step)
{
    const int from = m_arrangement->currentRow();
    const int to = from + step;
    // Moves stop at the ends: in a list of three, row 2 with a step of 1 would give 3 and is
    // refused.
    if (from < 0 || to < 0 || to >= m_arrangement->count())
        return;
    QStringList identifiers = arrangement();
    identifiers.move(from, to);
    // Selecting the new row lets repeated clicks carry the same item further.
    arrange(identifiers, to);
}

void ToolbarCustomizationPalette::updateButtons()
{
    const int current = m_arrangement->currentRow();
    const QListWidgetItem* chosen = m_allowed->currentItem();
    const NSString identifier = chosen ? chosen->data(identifierRole).toString() : NSString();
    // An item shows once in the bar; only spaces repeat.
    auto bar = m_bar.lock();
    m_add->setEnabled(
        chosen && bar && (bar->repeats(identifier) || !arrangement().contains(identifier)));
    m_remove->setEnabled(current >= 0);
    m_moveLeft->setEnabled(current > 0);
    // The first test matters: with no selection, -1 + 1 is 0 and would pass as a valid neighbour.
    m_moveRight->setEnabled(current >= 0 && current + 1 < m_arrangement->count());
}
