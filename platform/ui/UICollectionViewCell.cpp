/*
 * Builds a cell around one content view that a layout stretches over it.
 */
#include "UICollectionViewCell.h"

#include <QVBoxLayout>

UICollectionViewCell::UICollectionViewCell()
    : m_contentView(std::make_shared<UIView>())
{
    widget()->setObjectName(QStringLiteral("collectionViewCell"));
    // The cell's widget owns the layout, so nothing here deletes it.
    auto* layout = new QVBoxLayout(widget());
    // Without this, the style's default margins would inset the content.
    layout->setContentsMargins(0, 0, 0, 0);
    addSubview(m_contentView);
    m_contentView->widget()->setObjectName(QStringLiteral("contentView"));
    layout->addWidget(m_contentView->widget());
}

UICollectionViewCell::~UICollectionViewCell() = default;
