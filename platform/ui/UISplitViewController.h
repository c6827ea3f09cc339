#pragma once

#include "UIViewController.h"

class UISplitViewController;

enum class UISplitViewControllerBackgroundStyle { None = 0, Sidebar = 1 };
enum class UISplitViewControllerDisplayMode { Automatic = 0, SecondaryOnly = 1, OneBesideSecondary = 2 };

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

// Two columns side by side: a primary (sidebar) and a secondary. A narrow window collapses
// them into one column; viewControllers then holds a single navigation controller.
class UISplitViewController : public UIViewController {
public:
    // Below this width, in points, the columns collapse into one.
    static constexpr double collapseWidth = 640;

    UISplitViewController();
    ~UISplitViewController() override;

    const std::vector<UIViewControllerPtr>& viewControllers() const { return m_viewControllers; }
    void setViewControllers(std::vector<UIViewControllerPtr> controllers);

    UISplitViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(UISplitViewControllerDelegate* delegate) { m_delegate = delegate; }

    bool isCollapsed() const { return m_collapsed; }
    // Shows or hides the primary column.
    std::shared_ptr<UIBarButtonItem> displayModeButtonItem();
    UISplitViewControllerDisplayMode displayMode() const;
    void setPreferredDisplayMode(UISplitViewControllerDisplayMode mode);
    UISplitViewControllerBackgroundStyle primaryBackgroundStyle() const { return m_backgroundStyle; }
    void setPrimaryBackgroundStyle(UISplitViewControllerBackgroundStyle style);
    double primaryColumnWidth() const;

    void showDetailViewController(const UIViewControllerPtr& controller, const NSObjectPtr& sender) override;

    void loadView() override;
    std::vector<UIViewControllerPtr> visibleChildViewControllers() const override;

private:
    class View;
    void layoutForWidth(double width);
    void collapse();
    void expand();

    std::vector<UIViewControllerPtr> m_viewControllers;
    UIViewControllerPtr m_separatedSecondary;
    UISplitViewControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<UIBarButtonItem> m_displayModeButtonItem;
    UISplitViewControllerDisplayMode m_preferredDisplayMode = UISplitViewControllerDisplayMode::Automatic;
    UISplitViewControllerBackgroundStyle m_backgroundStyle = UISplitViewControllerBackgroundStyle::None;
    bool m_collapsed = false;
    bool m_primaryHidden = false;
    View* m_splitView = nullptr;
};
