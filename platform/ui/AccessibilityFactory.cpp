/*
 * Picks the object through which a screen reader sees a widget. Qt calls interfaceFor with the
 * object's own class name, then with each base class name in turn, until an interface comes back.
 * Each test therefore also serves subclasses that nothing matched earlier, and a null result
 * passes the widget on to Qt's own handling.
 */
#include "AccessibilityFactory.h"

#include "AccessibleContainer.h"
#include "AccessibleLists.h"
#include "UICollectionView.h"
#include "UICollectionViewCell.h"
#include "UITableView.h"
#include "UITableViewCell.h"

#include <QFrame>
#include <QSplitterHandle>

namespace {

// Containers whose interfaces Qt would make as plain widgets of the role, and which may hold
// hidden children.
QAccessible::Role containerRole(const QString& className)
{
    // Matched by exact name, since the walk up the base classes is Qt's work.
    static const QHash<QString, QAccessible::Role> roles {
        { QStringLiteral("QWidget"), QAccessible::Client },
        { QStringLiteral("QMainWindow"), QAccessible::Window },
        { QStringLiteral("QDialog"), QAccessible::Dialog },
        { QStringLiteral("QToolBar"), QAccessible::ToolBar },
        { QStringLiteral("QStatusBar"), QAccessible::StatusBar },
        { QStringLiteral("QSplitter"), QAccessible::Splitter },
    };
    return roles.value(className, QAccessible::NoRole);
}

bool isCell(const QWidget* widget)
{
    // A widget without a view gives null here, and both casts of null fail, so it is no cell.
    UIView* view = UIView::fromWidget(widget);
    return dynamic_cast<UITableViewCell*>(view) || dynamic_cast<UICollectionViewCell*>(view);
}

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QAbstractScrollArea")) {
        // The view behind the scroll area decides, as the class name is the same for a table, a
        // collection and a plain scroll area.
        if (dynamic_cast<UITableView*>(UIView::fromWidget(widget)))
            return new AccessibleTable(widget);
        if (dynamic_cast<UICollectionView*>(UIView::fromWidget(widget)))
            return new AccessibleCollection(widget);
        return nullptr;
    }
    // A divider is dragged, not read: a separator, as is a rule that parts two areas.
    if (className == QLatin1String("QSplitterHandle"))
        return new AccessibleContainer(widget, QAccessible::Separator);
    if (className == QLatin1String("QFrame")) {
        const auto shape = static_cast<QFrame*>(widget)->frameShape();
        if (shape == QFrame::HLine || shape == QFrame::VLine)
            return new AccessibleContainer(widget, QAccessible::Separator);
        return nullptr;
    }
    const QAccessible::Role role = containerRole(className);
    if (role == QAccessible::NoRole)
        return nullptr;
    // Tested before the general case, because a cell would otherwise become a plain client
    // container and never report itself as a list item.
    if (className == QLatin1String("QWidget") && isCell(widget))
        return new AccessibleCell(widget);
    return new AccessibleContainer(widget, role);
}

} // namespace

void installAccessibilityFactory()
{
    // The initialiser of a local static runs once, so later calls leave a single factory
    // installed.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}
