#include "ListScene.h"

#include "list/EntryTableViewCell.h"
#include "ui/UIColor.h"
#include "ui/UIImage.h"
#include "ui/UIImageView.h"
#include "ui/UILabel.h"

#include <QBoxLayout>
#include <QLabel>

std::shared_ptr<EntryTableViewCell> makeEntryTableViewCell()
{
    auto cell = std::make_shared<EntryTableViewCell>(QStringLiteral("EntryTableViewCell"));
    cell->dateLabel = std::make_shared<UILabel>();
    cell->timeLabel = std::make_shared<UILabel>();
    cell->summaryLabel = std::make_shared<UILabel>();
    cell->imagesImageView
        = std::make_shared<UIImageView>(UIImage::systemImageNamed(QStringLiteral("photo")));
    cell->dateLabel->widget()->setObjectName(QStringLiteral("dateLabel"));
    cell->timeLabel->widget()->setObjectName(QStringLiteral("timeLabel"));
    cell->summaryLabel->widget()->setObjectName(QStringLiteral("summaryLabel"));
    cell->imagesImageView->widget()->setObjectName(QStringLiteral("imagesImageView"));
    // The date in the navigation title's bold and the time in the text's own font, set apart by
    // its colour: each other font would cost the first window a font engine of its own.
    QFont dateFont = cell->dateLabel->label()->font();
    dateFont.setBold(true);
    cell->dateLabel->label()->setFont(dateFont);
    cell->summaryLabel->label()->setTextFormat(Qt::PlainText);
    cell->imagesImageView->widget()->setFixedSize(16, 16);
    // Symbols take their view's tint: the image mark reads as secondary, and the favourite
    // star, which the row makes anew for each entry, takes the row's own gold.
    cell->imagesImageView->setTintColor(UIColor::secondaryLabelColor());
    cell->setTintColor(
        UIColor::colorWithLightAndDark(QColor(0xE0, 0xA1, 0x00), QColor(0xFF, 0xC8, 0x2E)));

    UIView* content = cell->contentView();
    for (const UIViewPtr& view : std::initializer_list<UIViewPtr> {
             cell->dateLabel, cell->timeLabel, cell->summaryLabel, cell->imagesImageView })
        content->addSubview(view);
    auto* row = new QHBoxLayout(content->widget());
    row->setContentsMargins(10, 6, 4, 6);
    row->setSpacing(8);
    // The two lines sit together in the middle of the row.
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addStretch();
    lines->addWidget(cell->dateLabel->widget());
    lines->addWidget(cell->timeLabel->widget());
    lines->addWidget(cell->summaryLabel->widget());
    lines->addStretch();
    row->addLayout(lines, 1);
    row->addWidget(cell->imagesImageView->widget(), 0, Qt::AlignVCenter);
    cell->summaryLabel->setHidden(true);
    cell->imagesImageView->setHidden(true);
    cell->awakeFromNib();
    return cell;
}
