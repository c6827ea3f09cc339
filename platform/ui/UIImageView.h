#pragma once

#include "UIView.h"

class QLabel;

// Shows an image scaled to fill the view, or a symbol image at the view's size. Symbols are
// templates: they are drawn in the view's tint colour. A photo is drawn from a thumbnail of
// the view's size, decoded off the GUI thread; until it arrives the background shows.
class UIImageView : public UIView {
public:
    UIImageView();
    explicit UIImageView(std::shared_ptr<UIImage> image);
    static std::shared_ptr<UIImageView> initWithImage(const std::shared_ptr<UIImage>& image)
    {
        return std::make_shared<UIImageView>(image);
    }

    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<UIImage> image);
    // A highlighted view draws its symbol in the palette's highlighted text colour, so it
    // reads on a selected row.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

private:
    class Canvas;
    std::shared_ptr<UIImage> m_image;
    bool m_highlighted = false;
};
