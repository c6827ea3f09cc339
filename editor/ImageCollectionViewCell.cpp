/*
 * Builds a gallery cell with no image view until one is connected.
 */
#include "ImageCollectionViewCell.h"

#include "ui/UIImageView.h"

ImageCollectionViewCell::ImageCollectionViewCell() = default;

ImageCollectionViewCell::~ImageCollectionViewCell() = default;
