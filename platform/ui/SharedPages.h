#pragma once

#include "UIActivity.h"

class QPagedPaintDevice;

// Lays shared items out on the pages of a printer or PDF writer: the text wrapped to the page
// width, then each image scaled to the page width keeping its aspect ratio (no taller than a
// page), starting a new page whenever the next line or image does not fit. False when the
// device cannot be painted on.
bool paintSharedPages(QPagedPaintDevice& device, const UIActivityContent& content);
