#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>

#include <vector>

// One element of an accessibility tree as a screen reader reads it, with the path of roles and
// names that leads to it, for messages.
struct AccessibleElement {
    QAccessibleInterface* interface = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QAccessible::State state;
    QString path;
};

inline QString describe(const QAccessibleInterface* interface)
{
    const QObject* object = interface->object();
    return QStringLiteral("%1 \"%2\" (%3 %4)")
        .arg(QString::number(int(interface->role()), 16), interface->text(QAccessible::Name),
            object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("-"),
            object ? object->objectName() : QString());
}

// Every element under the root, depth first. A closed menu stays under its menu bar item, as
// desktops show a menu bar, and is not entered.
inline std::vector<AccessibleElement> accessibleElements(QAccessibleInterface* root)
{
    std::vector<AccessibleElement> elements;
    const auto walk = [&elements](auto&& self, QAccessibleInterface* interface,
                          const QString& path, int depth) -> void {
        if (!interface || !interface->isValid() || depth > 64)
            return;
        const QString here = path + QStringLiteral(" / ") + describe(interface);
        elements.push_back({ interface, interface->role(), interface->text(QAccessible::Name),
            interface->state(), here });
        const bool closedMenu
            = interface->role() == QAccessible::PopupMenu && interface->state().invisible;
        if (closedMenu)
            return;
        for (int i = 0; i < interface->childCount(); ++i)
            self(self, interface->child(i), here, depth + 1);
    };
    walk(walk, root, QString(), 0);
    return elements;
}

// The roles a person acts on, which a screen reader must be able to name.
inline bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::PopupMenu:
        return true;
    default:
        return false;
    }
}

// Paths of interactive elements without a name.
inline QStringList unnamedInteractiveElements(const std::vector<AccessibleElement>& elements)
{
    QStringList found;
    for (const AccessibleElement& element : elements) {
        if (isInteractive(element.role) && element.name.trimmed().isEmpty())
            found << element.path;
    }
    return found;
}

// Qt's own text editors list their inner parts (scroll bars, a clear button) whether they show
// or not; their interfaces are Qt's, not ours to replace.
inline bool isInsideTextEditor(const QAccessibleInterface* interface)
{
    for (interface = interface->parent(); interface; interface = interface->parent()) {
        if (interface->role() == QAccessible::EditableText)
            return true;
    }
    return false;
}

// Paths of elements that do not show, other than a menu bar's closed menus.
inline QStringList invisibleElements(const std::vector<AccessibleElement>& elements)
{
    QStringList found;
    for (const AccessibleElement& element : elements) {
        const bool closedMenu = element.role == QAccessible::PopupMenu;
        if (element.state.invisible && !closedMenu
            && !isInsideTextEditor(element.interface))
            found << element.path;
    }
    return found;
}

// Elements shown as frames or of a role a screen reader cannot say.
inline QStringList unknownElements(const std::vector<AccessibleElement>& elements)
{
    QStringList found;
    for (const AccessibleElement& element : elements) {
        if (element.role == QAccessible::Border || element.role == QAccessible::Grip
            || element.role == QAccessible::NoRole)
            found << element.path;
    }
    return found;
}

inline std::vector<AccessibleElement> elementsOfRole(
    const std::vector<AccessibleElement>& elements, QAccessible::Role role)
{
    std::vector<AccessibleElement> found;
    for (const AccessibleElement& element : elements) {
        if (element.role == role)
            found.push_back(element);
    }
    return found;
}
