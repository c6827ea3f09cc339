#pragma once

#include "UICollectionReusableView.h"

// An item of a collection view. Its subviews go into the content view, which fills the cell.
class UICollectionViewCell : public UICollectionReusableView {
public:
    UICollectionViewCell();
    ~UICollectionViewCell() override;

    UIView* contentView() const { return m_contentView.get(); }

private:
    UIViewPtr m_contentView;
};
