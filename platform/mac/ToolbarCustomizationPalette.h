#pragma once

#include "foundation/Forward.h"

#include <QDialog>

#include <memory>

class CustomizableBar;
class QListWidget;
class QMimeData;
class QPushButton;

// The palette in which the user arranges a bar (the window toolbar, the Touch Bar): the allowed
// items, and the bar's arrangement. Items are dragged from the allowed ones into the arrangement,
// within it to another place, and out of it back onto the allowed ones; the buttons do the same
// from the keyboard. Every change shows at once in the bar (CustomizableBar::setConfiguration).
class ToolbarCustomizationPalette : public QDialog {
public:
    ToolbarCustomizationPalette(const std::shared_ptr<CustomizableBar>& bar, QWidget* window);

    // What a drag of an item carries: its identifier, and its place in the arrangement (-1 for
    // an item from the allowed ones).
    static QMimeData* itemMimeData(const NSString& identifier, int position);

    QListWidget* allowedList() const { return m_allowed; }
    QListWidget* arrangementList() const { return m_arrangement; }

    // Shows the bar's arrangement as it is now.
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

    std::weak_ptr<CustomizableBar> m_bar;
    QListWidget* m_allowed;
    QListWidget* m_arrangement;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_moveLeft;
    QPushButton* m_moveRight;
};
