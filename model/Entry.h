#pragma once

#include "foundation/NSDate.h"
#include "foundation/NSUserActivity.h"
#include "ui/UIImage.h"

#include <QList>

#include <optional>

// One journal entry: a plain value whose copies are independent. Copying shares the text's
// characters and the image list's storage; neither is ever copied element by element.
struct Entry {
    NSString id;
    NSDate dateCreated;
    std::optional<NSString> log;
    QList<UIImagePtr> images;
    bool isFavorite = false;

    // A fresh id, the current date, no text, no images, not a favourite.
    static Entry newEntry();

    static const NSString& openDetailActivityType();
    // The activity that opens this entry in a window of its own.
    std::shared_ptr<NSUserActivity> openDetailUserActivity() const;

    // Date, text (absent equals empty), images, favourite flag; the id takes no part.
    friend bool operator==(const Entry& lhs, const Entry& rhs);
};

// Fed with the date, then the text as an optional; id, images and favourite take no part.
size_t qHash(const Entry& entry, size_t seed = 0) noexcept;

template <> struct std::hash<Entry> {
    size_t operator()(const Entry& entry) const noexcept;
};
