// Builds a program's menus, toolbar and dispatch from its command table.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ui/command_table.h"
#include "ui/qt_menu_builder.h"

class QToolBar;
class QToolButton;

// The row of key, or null when the table has none.
template <typename Id, typename Host, std::size_t Sets>
const Command<Id, Host, Sets>* FindCommand(CommandTable<Id, Host, Sets> table, CommandKey<Id> key) {
  for (const Command<Id, Host, Sets>& command : table) {
    if (command.key == key) return &command;
  }
  return nullptr;
}

template <typename Id, typename Host, std::size_t Sets>
bool CanRun(const Command<Id, Host, Sets>& command, const Host& host) {
  return command.enabled == nullptr || command.enabled(host);
}

// Runs key's command on host; false when the table has none or it cannot run now.
template <typename Id, typename Host, std::size_t Sets>
bool Dispatch(CommandTable<Id, Host, Sets> table, CommandKey<Id> key, Host& host) {
  const Command<Id, Host, Sets>* command = FindCommand(table, key);
  if (command == nullptr || !CanRun(*command, host)) return false;
  command->run(host, key.argument);
  return true;
}

// The items of layout in menu set setNumber (1..Sets), enabled as the commands can run on host; a triggered
// item hands its key to run.
template <typename Id, typename Host, std::size_t Sets>
std::vector<BuiltMenuItem> MenuItemsOf(CommandTable<Id, Host, Sets> table, MenuLayout<Id, Sets> layout, int setNumber,
                                       const Host& host,
                                       const std::type_identity_t<std::function<void(CommandKey<Id>)>>& run) {
  const std::size_t set = static_cast<std::size_t>(setNumber - 1);
  const MenuSetMask bit = SetBit(setNumber);
  std::vector<BuiltMenuItem> items;
  items.reserve(layout.lines.size());
  for (const MenuLine<Id, Sets>& line : layout.lines) {
    if ((line.sets & bit) == 0) continue;
    BuiltMenuItem item{line.depth, line.captions[set], {}, false, true, line.visible, false, {}};
    switch (line.kind) {
      case MenuLineKind::Separator:
        item.caption = "-";
        break;
      case MenuLineKind::Idle:
        item.enabled = false;
        break;
      case MenuLineKind::Title:
      case MenuLineKind::Submenu:
        break;
      case MenuLineKind::Command: {
        const Command<Id, Host, Sets>* command = FindCommand(table, line.key);
        if (command == nullptr) continue;
        if (item.caption.empty()) item.caption = command->captions[set];
        if (layout.shortcuts) item.shortcut = command->shortcuts[set];
        item.checked = (line.checkedIn & bit) != 0;
        item.enabled = CanRun(*command, host);
        item.acts = !item.checked;
        item.trigger = [run, key = line.key] { run(key); };
        break;
      }
    }
    items.push_back(std::move(item));
  }
  return items;
}

// The title of the menu that holds a command of id in set setNumber; empty when none does.
template <typename Id, std::size_t Sets>
std::string_view TitleOfMenuWith(MenuLayout<Id, Sets> layout, int setNumber, Id id) {
  std::string_view title;
  for (const MenuLine<Id, Sets>& line : layout.lines) {
    if ((line.sets & SetBit(setNumber)) == 0) continue;
    if (line.kind == MenuLineKind::Title) title = line.captions[static_cast<std::size_t>(setNumber - 1)];
    if (line.kind == MenuLineKind::Command && line.key.id == id) return title;
  }
  return {};
}

// One toolbar button as the builder lays it out, with what its click runs.
struct BuiltToolButton {
  std::string_view name;
  std::string_view icon;
  int standardIcon;
  std::string_view tip;
  std::string_view statusText;
  std::string_view label;
  bool separatorAfter;
  std::function<void()> click;
};

// The buttons of toolbar in menu set setNumber; a clicked button hands its key to run.
template <typename Id, typename Host, std::size_t Sets>
std::vector<BuiltToolButton> ToolButtonsOf(CommandTable<Id, Host, Sets> table, std::span<const ToolbarSlot<Id>> toolbar,
                                           int setNumber,
                                           const std::type_identity_t<std::function<void(CommandKey<Id>)>>& run) {
  const std::size_t set = static_cast<std::size_t>(setNumber - 1);
  const auto inSet = [set](const SetTexts<Sets>& texts) { return texts[set].empty() ? texts[0] : texts[set]; };
  std::vector<BuiltToolButton> buttons;
  buttons.reserve(toolbar.size());
  for (const ToolbarSlot<Id>& slot : toolbar) {
    const Command<Id, Host, Sets>* command = FindCommand(table, slot.key);
    if (command == nullptr) continue;
    const ToolbarLook<Sets>& look = command->toolbar;
    buttons.push_back({slot.name, look.icon, look.standardIcon, inSet(look.tips), look.statusText, inSet(look.labels),
                       slot.separatorAfter, [run, key = slot.key] { run(key); }});
  }
  return buttons;
}

// Adds the buttons to bar, each with its picture from iconFolder (or a standard one) in pictureStyle, or its label
// alone when the picture file is missing; returns them in order.
std::vector<QToolButton*> BuildToolBar(QToolBar& bar, std::span<const BuiltToolButton> buttons,
                                       const std::filesystem::path& iconFolder, int pictureStyle);
// Gives built buttons the labels and tips of buttons, laid out for another menu set in the same order.
void RetextToolBar(std::span<QToolButton* const> built, std::span<const BuiltToolButton> buttons);
