#pragma once

#include "UIView.h"

// A view that a collection view places and recycles: a cell or a supplementary view such as a
// section header. The collection view names it by the reuse identifier it was registered with.
class UICollectionReusableView : public UIView {
public:
    UICollectionReusableView();
    explicit UICollectionReusableView(QWidget* widget);

    const NSString& reuseIdentifier() const { return m_reuseIdentifier; }
    // Set by the collection view when it builds the view from a registered factory.
    void setReuseIdentifier(const NSString& identifier) { m_reuseIdentifier = identifier; }

    // Called when the view leaves the screen and waits to be dequeued again.
    virtual void prepareForReuse() { }

private:
    NSString m_reuseIdentifier;
};
