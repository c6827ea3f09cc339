/*
 * Shows an entry in a list row and greys the row under the pointer. setEntry keeps the entry and
 * has updateRow write it into the labels, the star and the accessibility label. The constructor
 * registers the hover selector that the recognizer added in awakeFromNib calls. The three labels
 * are used unchecked, so they must be connected before awakeFromNib or setEntry runs.
 */
#include "EntryTableViewCell.h"

#include "foundation/NSDateFormatter.h"
#include "foundation/NSLocalizedString.h"
#include "ui/UIColor.h"
#include "ui/UIGestureRecognizer.h"
#include "ui/UIImage.h"
#include "ui/UIImageView.h"
#include "ui/UILabel.h"

namespace {

// The cell's own selector, answered for its hover recognizer.
constexpr const char* hoveringSelector = "hovering:";

// The template names only the wanted fields; their order and separators come from the locale.
std::unique_ptr<NSDateFormatter> formatterFromTemplate(const NSString& dateTemplate)
{
    auto formatter = std::make_unique<NSDateFormatter>();
    formatter->setLocalizedDateFormatFromTemplate(dateTemplate);
    return formatter;
}

} // namespace

EntryTableViewCell::EntryTableViewCell(NSString reuseIdentifier)
    : UITableViewCell(std::move(reuseIdentifier))
{
    // A sender of another type becomes null, which hovering treats as a pointer outside the row.
    registerSelector(hoveringSelector, [this](const NSObjectPtr& sender) {
        hovering(dynamic_cast<UIHoverGestureRecognizer*>(sender.get()));
    });
}

EntryTableViewCell::~EntryTableViewCell() = default;

const NSDateFormatter& EntryTableViewCell::dateFormatter()
{
    static const auto formatter = formatterFromTemplate(QStringLiteral("MMM dd yyyy"));
    return *formatter;
}

const NSDateFormatter& EntryTableViewCell::timeFormatter()
{
    static const auto formatter = formatterFromTemplate(QStringLiteral("hh:mm"));
    return *formatter;
}

NSString EntryTableViewCell::accessibilityLabelForEntry(const Entry& entry)
{
    // A favourite with images reads as date, time, "Favorite" and "Has Images", separated by
    // commas; a plain entry has the first two only.
    QStringList parts { dateFormatter().stringFromDate(entry.dateCreated),
        timeFormatter().stringFromDate(entry.dateCreated) };
    if (entry.isFavorite)
        parts << Localizable::tr("Favorite");
    if (!entry.images.isEmpty())
        parts << Localizable::tr("Has Images");
    return parts.join(QStringLiteral(", "));
}

void EntryTableViewCell::setEntry(const std::optional<Entry>& entry)
{
    m_entry = entry;
    updateRow();
}

void EntryTableViewCell::updateRow()
{
    // With no entry the labels keep their earlier contents, although m_entry is already empty.
    if (!m_entry)
        return;
    const Entry& entry = *m_entry;
    dateLabel->setText(dateFormatter().stringFromDate(entry.dateCreated));
    summaryLabel->setText(entry.log.value_or(NSString()));
    timeLabel->setText(timeFormatter().stringFromDate(entry.dateCreated));
    // The image mark and the star are set in both cases, shown or removed, because a reused cell
    // may still carry those of an earlier entry.
    if (imagesImageView)
        imagesImageView->setHidden(entry.images.isEmpty());
    setAccessoryView(entry.isFavorite
            ? UIImageView::initWithImage(UIImage::systemImageNamed(QStringLiteral("star.fill")))
            : nullptr);
    // The list shows dates only; the text stays in the label for whoever reads it.
    summaryLabel->setHidden(true);
    setAccessibilityLabel(accessibilityLabelForEntry(entry));
}

void EntryTableViewCell::awakeFromNib()
{
    UITableViewCell::awakeFromNib();
    dateLabel->setTextColor(UIColor::labelColor());
    dateLabel->setHighlightedTextColor(UIColor::whiteColor());
    timeLabel->setTextColor(UIColor::secondaryLabelColor());
    timeLabel->setHighlightedTextColor(UIColor::whiteColor());
    // The recognizer needs a shared pointer to the cell as its target, which is not available yet
    // in the constructor.
    contentView()->addGestureRecognizer(
        UIHoverGestureRecognizer::initWithTarget(sharedAs<NSObject>(), hoveringSelector));
}

void EntryTableViewCell::hovering(UIHoverGestureRecognizer* recognizer)
{
    // A selected row gets no grey, and any left from before the selection is cleared at the next
    // hover event.
    if (isSelected()) {
        setBackgroundColor(nullptr);
        return;
    }
    const auto state = recognizer ? recognizer->state() : UIGestureRecognizerState::Possible;
    // Every other state, such as ended or cancelled, takes the grey away.
    const bool inside
        = state == UIGestureRecognizerState::Began || state == UIGestureRecognizerState::Changed;
    setBackgroundColor(inside ? UIColor::systemGrayColor() : nullptr);
}
