#pragma once

#include <functional>
#include <memory>

class NSToolbar;

enum class UITitlebarTitleVisibility { Visible = 0, Hidden = 1 };

// The title bar of a window scene, where its toolbar lives.
class UITitlebar {
public:
    UITitlebarTitleVisibility titleVisibility() const { return m_titleVisibility; }
    void setTitleVisibility(UITitlebarTitleVisibility visibility)
    {
        m_titleVisibility = visibility;
    }

    const std::shared_ptr<NSToolbar>& toolbar() const { return m_toolbar; }
    void setToolbar(std::shared_ptr<NSToolbar> toolbar);

    // Installs the toolbar in the scene's windows; given the toolbar it replaces.
    std::function<void(const std::shared_ptr<NSToolbar>& previous)> onToolbarChange;

private:
    UITitlebarTitleVisibility m_titleVisibility = UITitlebarTitleVisibility::Visible;
    std::shared_ptr<NSToolbar> m_toolbar;
};
