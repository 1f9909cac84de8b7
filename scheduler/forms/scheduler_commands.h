// Panel Scheduler's commands: their ids, the table that says what each runs, its toolbar, and the menu layouts.
#pragma once

#include <span>

#include "ui/command_table.h"

class TMainForm;

enum class SchedulerCommand {
  Save,           // the menu's Save: the changed mark stays
  SaveAndUnmark,  // the Save button: a save clears the changed mark
  Transmit,
  Resend,   // the Transmit dialog for the current group, only the sites that failed, changed or were never sent
  History,  // the History window over history.db
  LedManager,
  CommunicationSetup,
  Exit,  // asks the question of the menu set shown
  Delete,
  AddGroup,
  AddSite,
  AddSiteOrGroup,  // the pop-up's Add, with the current add target
  GroupEditor,
  SiteEditor,
  AddMessage,
  DeleteMessage,
  MoveUp,
  MoveDown,
  Schedule,
  EditMessage,
  SetLanguage,  // argument: the language code
  About,
  WeekPlan,   // what the current site plays through the week
  FleetView,  // what every site of the current group plays at a moment
};

// Menu sets 1..3 for the language codes 0, 1 and 2: English, Simplified Chinese, Traditional Chinese.
inline constexpr std::size_t kSchedulerMenuSets = 3;
constexpr int SetOfLanguage(int language) { return language == 1 || language == 2 ? language + 1 : 1; }

using SchedulerCommandKey = CommandKey<SchedulerCommand>;
using SchedulerCommandRow = Command<SchedulerCommand, TMainForm, kSchedulerMenuSets>;
using SchedulerMenuLayout = MenuLayout<SchedulerCommand, kSchedulerMenuSets>;

// Every command of the main window.
std::span<const SchedulerCommandRow> SchedulerCommands();
// The main window's toolbar, in order.
std::span<const ToolbarSlot<SchedulerCommand>> SchedulerToolbar();

// The menu bar, and the pop-ups of the site and group trees (Add, Delete) and of the message tree.
SchedulerMenuLayout MainMenu();
SchedulerMenuLayout SiteGroupPopup();
SchedulerMenuLayout MessagePopup();
