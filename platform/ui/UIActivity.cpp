/*
 * Sorts a mixed list of shared items into one text and the images that have pixels, each kind in
 * its original order.
 */
#include "UIActivity.h"

#include <QStringList>

UIActivityContent UIActivityContent::fromItems(const UIActivityItems& items)
{
    UIActivityContent content;
    QStringList texts;
    for (const UIActivityItem& item : items) {
        if (const NSString* text = std::get_if<NSString>(&item)) {
            // Empty texts would leave extra blank lines when joined.
            if (!text->isEmpty())
                texts << *text;
        } else if (const UIImagePtr& image = std::get<UIImagePtr>(item);
                   image && !image->image().isNull()) {
            content.images.push_back(image);
        }
    }
    content.text = texts.join(QStringLiteral("\n\n"));
    return content;
}
