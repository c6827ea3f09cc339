#pragma once

#include "ui/UICollectionViewCell.h"
#include "ui/UIImage.h"

class UIImageView;

// A gallery item: the image it shows and the view that shows it, filled by the gallery.
class ImageCollectionViewCell : public UICollectionViewCell {
public:
    ImageCollectionViewCell();
    ~ImageCollectionViewCell() override;

    // Outlet, connected by the storyboard's prototype.
    std::shared_ptr<UIImageView> imageView;
    UIImagePtr image;
};
