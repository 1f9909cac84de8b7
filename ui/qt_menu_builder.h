// Builds Qt menus from a menu set table and routes every triggered item to one handler.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "ui/menu_spec.h"

class QMenu;
class QMenuBar;

// One item as the builder lays it out, with what its trigger runs.
struct BuiltMenuItem {
  int depth;
  std::string_view caption;
  std::string_view shortcut;
  bool checked;
  bool enabled;
  bool visible;
  bool acts;  // false for titles, separators, submenu captions and items without a command
  std::function<void()> trigger;
};

// Replaces the bar's menus with the titles and items.
void BuildMenuBar(QMenuBar& bar, std::span<const BuiltMenuItem> items);
// Replaces the menu's items with the items (a depth-0 root at the start is skipped).
void BuildPopupMenu(QMenu& menu, std::span<const BuiltMenuItem> items);

// The items of a set, each handing its table row to handler when triggered.
template <typename Command, typename Handler>
std::vector<BuiltMenuItem> BuiltItemsOf(MenuSetOf<Command> set, const Handler& handler) {
  std::vector<BuiltMenuItem> items;
  items.reserve(set.size());
  for (const MenuItemSpecOf<Command>& row : set) {
    items.push_back({row.depth, row.caption, row.shortcut, row.checked, row.enabled, row.visible,
                     row.command != Command::None, [handler, row] { handler(row); }});
  }
  return items;
}

template <typename Command, typename Handler>
void BuildMenuBar(QMenuBar& bar, MenuSetOf<Command> set, const Handler& handler) {
  BuildMenuBar(bar, BuiltItemsOf(set, handler));
}

template <typename Command, typename Handler>
void BuildPopupMenu(QMenu& menu, MenuSetOf<Command> set, const Handler& handler) {
  BuildPopupMenu(menu, BuiltItemsOf(set, handler));
}
