#include "NSToolbar.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

NSToolbar::NSToolbar(NSString identifier)
    : m_identifier(std::move(identifier))
{ }

NSToolbar::~NSToolbar() = default;

std::shared_ptr<NSToolbar> NSToolbar::initWithIdentifier(const NSString& identifier)
{
    return std::make_shared<NSToolbar>(identifier);
}

QToolBar* NSToolbar::toolBar() const
{
    return m_toolBar;
}

void NSToolbar::installInWindow(QMainWindow* window)
{
    if (!window || (m_toolBar && m_toolBar->parentWidget() == window))
        return;
    removeFromWindow();
    m_toolBar = new QToolBar(m_identifier, window);
    m_toolBar->setObjectName(m_identifier);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The toolbar belongs to the window; it is not one of the bars the user may hide.
    m_toolBar->toggleViewAction()->setVisible(false);
    window->addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void NSToolbar::removeFromWindow()
{
    if (!m_toolBar)
        return;
    if (auto* window = qobject_cast<QMainWindow*>(m_toolBar->parentWidget()))
        window->removeToolBar(m_toolBar);
    m_toolBar->deleteLater();
    m_toolBar = nullptr;
}
