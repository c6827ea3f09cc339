#pragma once

#include "foundation/Forward.h"

#include <QDialog>

#include <memory>

class NSToolbar;
class QListWidget;
class QMimeData;
class QPushButton;

// The palette in which the user arranges a toolbar: the allowed items, and the toolbar's
// arrangement. Items are dragged from the allowed ones into the arrangement, within it to
// another place, and out of it back onto the allowed ones; the buttons do the same from the
// keyboard. Every change shows at once in the toolbar (NSToolbar::setConfiguration).
class ToolbarCustomizationPalette : public QDialog {
public:
    ToolbarCustomizationPalette(std::shared_ptr<NSToolbar> toolbar, QWidget* window);

    // What a drag of an item carries: its identifier, and its place in the arrangement (-1 for
    // an item from the allowed ones).
    static QMimeData* itemMimeData(const NSString& identifier, int position);

    QListWidget* allowedList() const { return m_allowed; }
    QListWidget* arrangementList() const { return m_arrangement; }

    // Shows the toolbar's arrangement as it is now.
    void refresh();

private:
    void insertItem(const NSString& identifier, int from, int at);
    void removeItem(int position);
    void addSelected();
    void removeSelected();
    void moveSelected(int step);
    void updateButtons();
    QStringList arrangement() const;
    void arrange(const QStringList& identifiers, int selected);

    std::weak_ptr<NSToolbar> m_toolbar;
    QListWidget* m_allowed;
    QListWidget* m_arrangement;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_moveLeft;
    QPushButton* m_moveRight;
};
