// Menu sets as data: one flat table per menu and language, whatever commands the program has.
#pragma once

#include <span>
#include <string_view>

// depth 0 is a menu title, 1 an item of it, 2 an item of a submenu; the caption "-" is a separator.
// Command is the program's enumeration of what items do, with None for titles, separators and idle items.
template <typename Command>
struct MenuItemSpecOf {
  int depth;
  std::string_view caption;
  Command command = Command::None;
  int argument = 0;                // refines the command: a code, an index, a language
  std::string_view shortcut = {};  // in QKeySequence's portable form, e.g. "Ctrl+N"
  bool checked = false;            // the current language's item, checked in its design
  bool enabled = true;
  bool visible = true;
};

template <typename Command>
using MenuSetOf = std::span<const MenuItemSpecOf<Command>>;
