#pragma once

#include "UIMenu.h"

class QMenu;
class QWidget;

// A Qt menu showing a menu tree: actions with their images, inline menus between separators,
// submenus. Choosing an action runs its handler; a command is sent along the responder chain
// from the sender view. The menu deletes itself once it closes.
QMenu* makeContextMenuWidget(const UIMenu& menu, const std::weak_ptr<NSObject>& sender);
