/*
 * Lets a recyclable view start plain or around a given widget.
 */
#include "UICollectionReusableView.h"

UICollectionReusableView::UICollectionReusableView() = default;

UICollectionReusableView::UICollectionReusableView(QWidget* widget)
    : UIView(widget)
{ }
