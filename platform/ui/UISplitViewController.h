#pragma once

#include "UIViewController.h"

#include <functional>

class UISplitViewController;

enum class UISplitViewControllerBackgroundStyle { None = 0, Sidebar = 1 };
enum class UISplitViewControllerDisplayMode {
    Automatic = 0,
    SecondaryOnly = 1,
    OneBesideSecondary = 2
};

class UISplitViewControllerDelegate {
public:
    virtual ~UISplitViewControllerDelegate() = default;
    // True when the delegate handled the collapse: the secondary is dropped. False folds the
    // secondary onto the primary, so it stays in front.
    virtual bool collapseSecondaryViewController(UISplitViewController* splitViewController,
        UIViewController* secondaryViewController, UIViewController* primaryViewController)
    {
        (void)splitViewController;
        (void)secondaryViewController;
        (void)primaryViewController;
        return false;
    }
};

// Two columns side by side: a primary (sidebar) and a secondary, with a divider the user can
// drag. A narrow window collapses them into one column; viewControllers then holds a single
// navigation controller, and widening the window separates the secondary out again.
class UISplitViewController : public UIViewController {
public:
    // Below this width, in points, the columns collapse into one.
    static constexpr double collapseWidth = 640;
    static constexpr double minimumPrimaryColumnWidth = 200;
    static constexpr double minimumSecondaryColumnWidth = 320;

    UISplitViewController();
    ~UISplitViewController() override;

    const std::vector<UIViewControllerPtr>& viewControllers() const { return m_viewControllers; }
    void setViewControllers(std::vector<UIViewControllerPtr> controllers);

    UISplitViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(UISplitViewControllerDelegate* delegate) { m_delegate = delegate; }

    bool isCollapsed() const { return m_collapsed; }
    // Shows or hides the primary column; hidden while the split view is collapsed.
    std::shared_ptr<UIBarButtonItem> displayModeButtonItem();
    UISplitViewControllerDisplayMode displayMode() const;
    UISplitViewControllerDisplayMode preferredDisplayMode() const { return m_preferredDisplayMode; }
    void setPreferredDisplayMode(UISplitViewControllerDisplayMode mode);
    UISplitViewControllerBackgroundStyle primaryBackgroundStyle() const
    {
        return m_backgroundStyle;
    }
    void setPrimaryBackgroundStyle(UISplitViewControllerBackgroundStyle style);
    // The primary column's width as laid out; 0 while it is hidden.
    double primaryColumnWidth() const;
    // The width the primary column takes when expanded; dragging the divider changes it.
    double preferredPrimaryColumnWidth() const { return m_preferredPrimaryWidth; }
    void setPreferredPrimaryColumnWidth(double width);
    // Runs when the user has dragged the divider to a new width.
    std::function<void()> onPreferredPrimaryColumnWidthChange;

    void showDetailViewController(
        const UIViewControllerPtr& controller, const NSObjectPtr& sender) override;

    void loadView() override;
    std::vector<UIViewControllerPtr> visibleChildViewControllers() const override;
    // Names the sidebar command after what it would do; unavailable while collapsed.
    void validateCommand(UICommand* command) override;

private:
    class View;
    void layoutForWidth(double width);
    void collapse();
    void expand();
    void foldOntoPrimary(const UIViewControllerPtr& secondary);
    void showCollapsedDetail(const UIViewControllerPtr& controller);
    UINavigationController* primaryNavigationController() const;
    bool isPrimaryShown() const;
    // Applies a change of columns, sending appearance to the controllers that start or stop
    // showing, and puts the views in place.
    void changeColumns(const std::function<void()>& change);
    void installColumns();
    void updateDisplayModeButton();
    NSString sidebarToggleTitle() const;
    void handOverDisplayModeButton(
        const UIViewControllerPtr& previous, const UIViewControllerPtr& next) const;

    std::vector<UIViewControllerPtr> m_viewControllers;
    // While collapsed: the secondary that left its column, and the controllers of it that were
    // folded onto the primary navigation controller (none when it was dropped).
    UIViewControllerPtr m_separatedSecondary;
    std::vector<UIViewControllerPtr> m_foldedControllers;
    UISplitViewControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<UIBarButtonItem> m_displayModeButtonItem;
    UISplitViewControllerDisplayMode m_preferredDisplayMode
        = UISplitViewControllerDisplayMode::Automatic;
    UISplitViewControllerBackgroundStyle m_backgroundStyle
        = UISplitViewControllerBackgroundStyle::None;
    double m_preferredPrimaryWidth = 280;
    bool m_collapsed = false;
    bool m_primaryHidden = false;
    View* m_splitView = nullptr;
};
