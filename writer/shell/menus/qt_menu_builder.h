// Builds Qt menus from a menu set table and routes every triggered item to one handler.
#pragma once

#include <functional>

#include "writer/shell/menus/menu_set.h"

class QMenu;
class QMenuBar;

using MenuHandler = std::function<void(const MenuItemSpec&)>;

// Replaces the bar's menus with the set's titles and items.
void BuildMenuBar(QMenuBar& bar, MenuSet set, const MenuHandler& handler);
// Replaces the menu's items with the set's items (the set's depth-0 root is skipped).
void BuildPopupMenu(QMenu& menu, MenuSet set, const MenuHandler& handler);
