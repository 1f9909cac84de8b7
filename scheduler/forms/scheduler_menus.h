// Panel Scheduler's menu commands, its three menu sets (one per language code) and its two pop-ups, as data.
#pragma once

#include "ui/menu_spec.h"

enum class SchedulerCommand {
  None,  // a menu title, a separator, or an item without an action
  Save,
  Transmit,
  Resend,   // the Transmit dialog for the current group, only the sites that failed, changed or were never sent
  History,  // the History window over history.db
  LedManager,
  CommunicationSetup,
  Exit,  // argument: the language code of the set, which decides the question asked
  Delete,
  AddGroup,
  AddSite,
  Add,  // the pop-up's Add, with the current add target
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

using SchedulerMenuItem = MenuItemSpecOf<SchedulerCommand>;
using SchedulerMenuSet = MenuSetOf<SchedulerCommand>;

// MainMenu1, MainMenu2 and MainMenu3 for the language codes 0, 1 and 2 (any other code gives MainMenu1).
SchedulerMenuSet MainMenuSet(int language);
SchedulerMenuSet PopupMenu1Set();  // the site and group trees: Add, Delete
SchedulerMenuSet PopupMenu2Set();  // the message tree: Add Message, Delete Message
