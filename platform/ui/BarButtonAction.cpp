#include "BarButtonAction.h"

#include "UIBarButtonItem.h"
#include "UIImage.h"
#include "WindowCommands.h"

BarButtonAction::BarButtonAction(
    const std::shared_ptr<UIBarButtonItem>& item, WindowCommands* commands)
    : QAction(commands)
    , m_item(item)
    , m_commands(commands)
{
    // Marks the widgets that show the item, so a popover can find its anchor.
    setProperty("barButtonItem", QVariant::fromValue(static_cast<const void*>(item.get())));
    sync();
    QObject::connect(this, &QAction::triggered, this, [this] {
        if (auto shown = m_item.lock())
            shown->trigger(m_commands->chainStart());
    });
}

void BarButtonAction::sync()
{
    auto shown = m_item.lock();
    if (!shown)
        return;
    const QString text = m_label.isEmpty() ? shown->title() : m_label;
    setText(text);
    // An item with only an image is named by its accessibility label.
    const QString name = text.isEmpty() ? shown->accessibilityLabel() : text;
    setToolTip(m_toolTip.isEmpty() ? name : m_toolTip);
    // Qt announces every icon it is given as a change, and the widgets showing the action lay out
    // and repaint again: set it only when the item shows another image.
    const auto& image = shown->image();
    if (!m_iconShown || m_iconShown->lock() != image) {
        m_iconShown = image;
        if (image)
            setIcon(image->isSymbol() ? image->icon() : QIcon(QPixmap::fromImage(image->image())));
        else
            setIcon(QIcon());
    }
    setEnabled(shown->isEnabled());
    setVisible(!shown->isHidden());
}

void BarButtonAction::setLabel(const QString& label, const QString& toolTip)
{
    m_label = label;
    m_toolTip = toolTip;
    sync();
}
