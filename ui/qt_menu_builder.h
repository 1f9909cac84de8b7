// Builds Qt menus from laid-out items, each running its own trigger.
#pragma once

#include <functional>
#include <span>
#include <string_view>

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
