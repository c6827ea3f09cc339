#pragma once

#include "Forward.h"

class QToolButton;
class QWidget;

// The button that shows `item` in `window`, or null. A button marks the item it shows with
// the property "barButtonItem" (a `const void*` to the item), on itself or on its default
// action; a navigation bar's "leftBarButtonItem" and "rightBarButtonItem" buttons show the
// items of its top controller's navigation item.
QToolButton* barButtonItemWidget(const UIBarButtonItem& item, QWidget* window);
