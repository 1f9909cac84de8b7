// Commands as data: a program's one table of what each command runs, its captions, shortcuts, toolbar button and
// when it can run, and the menu layouts over that table, which list only what differs between menu sets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What a menu line or a toolbar button runs: a command and the argument that refines it (a code, an index, a
// language).
template <typename Id>
struct CommandKey {
  Id id{};
  int argument = 0;
  friend constexpr bool operator==(const CommandKey&, const CommandKey&) = default;
};

// Texts by menu set, the first set first.
template <std::size_t Sets>
using SetTexts = std::array<std::string_view, Sets>;

// A command's toolbar button; a command with neither picture has none.
template <std::size_t Sets>
struct ToolbarLook {
  std::string_view icon{};        // a picture file in the program's toolbar folder
  int standardIcon = -1;          // else one of Qt's standard pictures (a QStyle::StandardPixmap)
  SetTexts<Sets> tips{};          // the tool tip in each set; a set left empty takes the first set's
  SetTexts<Sets> labels{};        // the text shown beside the picture, or instead of a missing one; likewise
  std::string_view statusText{};  // the status bar's longer hint; empty for the tool tip
};

// One command of a program whose windows reach commands through Host.
template <typename Id, typename Host, std::size_t Sets>
struct Command {
  CommandKey<Id> key;
  void (*run)(Host& host, int argument);
  SetTexts<Sets> captions{};   // its menu item in each set
  SetTexts<Sets> shortcuts{};  // in QKeySequence's portable form, e.g. "Ctrl+N"; empty for none
  ToolbarLook<Sets> toolbar{};
  bool (*enabled)(const Host& host) = nullptr;  // when it can run; null for always
};

template <typename Id, typename Host, std::size_t Sets>
using CommandTable = std::span<const Command<Id, Host, Sets>>;

enum class MenuLineKind { Title, Submenu, Separator, Command, Idle };

// Bit s - 1 stands for menu set s.
using MenuSetMask = std::uint32_t;
inline constexpr MenuSetMask kEverySet = ~MenuSetMask{0};
constexpr MenuSetMask SetBit(int setNumber) { return MenuSetMask{1} << (setNumber - 1); }

// A line of a menu in every set it stands in.
template <typename Id, std::size_t Sets>
struct MenuLine {
  MenuLineKind kind;
  int depth = 1;              // 0 a menu title, 1 an item, 2 an item of a submenu
  CommandKey<Id> key{};       // what a command line runs
  SetTexts<Sets> captions{};  // a title's, submenu's or idle line's; for a command, this menu's own wording
  MenuSetMask sets = kEverySet;
  MenuSetMask checkedIn = 0;  // checked in these sets, where it is the current choice and does nothing
  bool visible = true;
};

// A menu bar or pop-up menu; pop-ups leave shortcuts to the menu bar, as two actions with one shortcut would both
// refuse it.
template <typename Id, std::size_t Sets>
struct MenuLayout {
  std::span<const MenuLine<Id, Sets>> lines;
  bool shortcuts = true;
};

// A toolbar button in toolbar order.
template <typename Id>
struct ToolbarSlot {
  std::string_view name;  // the button's object name
  CommandKey<Id> key;
  bool separatorAfter = false;
};
