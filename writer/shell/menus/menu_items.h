// Short constructors that keep the menu tables readable.
#pragma once

#include <cstddef>

#include "writer/shell/menus/menu_set.h"

namespace menu_items {

// Depth 0 starts a new bar menu, and the menu before it ends at that entry.
constexpr MenuItemSpec Title(std::string_view caption) { return {0, caption}; }
constexpr MenuItemSpec Hidden(std::string_view caption) {
  return {0, caption, MenuCommand::None, 0, {}, false, true, false};
}
constexpr MenuItemSpec Item(std::string_view caption, MenuCommand command, int argument = 0,
                            std::string_view shortcut = {}) {
  return {1, caption, command, argument, shortcut};
}
constexpr MenuItemSpec Code(std::string_view caption, int code) { return {1, caption, MenuCommand::InsertCode, code}; }
// The builder turns the caption "-" into a separator; a depth of 2 puts it in the open submenu.
constexpr MenuItemSpec Separator(int depth = 1) { return {depth, "-"}; }
// This opens a submenu only when the next entry has depth 2. Otherwise it is added as a plain
// item, and since its command is None, triggering it reaches no handler.
constexpr MenuItemSpec Submenu(std::string_view caption) { return {1, caption}; }
// This joins the submenu opened before it. With no submenu open, it is added to the menu itself at
// this place.
constexpr MenuItemSpec SubItem(std::string_view caption, MenuCommand command, int argument = 0) {
  return {2, caption, command, argument};
}
constexpr MenuItemSpec SubCode(std::string_view caption, int code) {
  return {2, caption, MenuCommand::InsertCode, code};
}
constexpr MenuItemSpec Current(std::string_view caption) { return {1, caption, MenuCommand::None, 0, {}, true}; }
constexpr MenuItemSpec Language(std::string_view caption, int language) {
  return {1, caption, MenuCommand::SetLanguage, language};
}
// Its command is None, so even if it were enabled, a trigger would call no handler.
constexpr MenuItemSpec Disabled(std::string_view caption) {
  return {1, caption, MenuCommand::None, 0, {}, false, false};
}
constexpr MenuItemSpec Action(std::string_view caption, int index) {
  return {1, caption, MenuCommand::ShowAction, index};
}
constexpr MenuItemSpec SubAction(std::string_view caption, int index) {
  return {2, caption, MenuCommand::ShowAction, index};
}
constexpr MenuItemSpec Animation(std::string_view caption, int index) {
  return {1, caption, MenuCommand::ShowAnimation, index};
}

}  // namespace menu_items

// Set number 1..4 picks from sets in that order; any other number picks set 4.
constexpr MenuSet SetOfNumber(std::span<const MenuSet, 4> sets, int setNumber) {
  // Example: set number 2 picks sets[1]; set number 0 or 7 fails the range check and picks
  // sets[3].
  return sets[static_cast<std::size_t>(setNumber >= 1 && setNumber <= 4 ? setNumber - 1 : 3)];
}
