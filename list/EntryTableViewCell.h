#pragma once

#include "model/Entry.h"

#include "ui/UITableViewCell.h"

#include <optional>

class NSDateFormatter;
class UIHoverGestureRecognizer;
class UIImageView;
class UILabel;

// One row of the entry list: the entry's date and time, a mark when it has images and a
// star when it is a favourite. The row greys while the pointer is over it, unless selected.
class EntryTableViewCell : public UITableViewCell {
public:
    explicit EntryTableViewCell(NSString reuseIdentifier = {});
    ~EntryTableViewCell() override;

    // Outlets, connected by the prototype; imagesImageView may be missing.
    std::shared_ptr<UILabel> dateLabel;
    std::shared_ptr<UILabel> summaryLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UIImageView> imagesImageView;

    const std::optional<Entry>& entry() const { return m_entry; }
    // Shows the entry; none leaves the row as it was.
    void setEntry(const std::optional<Entry>& entry);

    // Shared by every row and by the Delete menu title; made once, never changed.
    static const NSDateFormatter& dateFormatter();
    static const NSDateFormatter& timeFormatter();
    // What a screen reader says for the entry's row: its date and time, then its marks.
    static NSString accessibilityLabelForEntry(const Entry& entry);

    void awakeFromNib() override;
    void hovering(UIHoverGestureRecognizer* recognizer);

private:
    void updateRow();

    std::optional<Entry> m_entry;
};
