// Panel Scheduler's toolbar as data: buttons in order, their hints and the command each runs.
#pragma once

#include <QStyle>
#include <array>
#include <string_view>

#include "scheduler/forms/scheduler_menus.h"

struct SchedulerToolButton {
  std::string_view name;   // designer name, e.g. "TBMoveUp"
  std::string_view hint;   // shown as tool tip and in the status bar
  std::string_view label;  // the text under the picture
  QStyle::StandardPixmap picture;
  SchedulerCommand command;
  bool separatorAfter = false;
};

// clang-format off
inline constexpr std::array<SchedulerToolButton, 10> kSchedulerToolButtons{{
    {"ToolButton1", "Add Group", "Group", QStyle::SP_FileDialogNewFolder, SchedulerCommand::AddGroup},
    {"ToolButton2", "Add Site", "Site", QStyle::SP_ComputerIcon, SchedulerCommand::AddSite},
    {"ToolButton7", "Delte", "Delete", QStyle::SP_TrashIcon, SchedulerCommand::Delete, true},
    {"ToolButton4", "Add Message", "Message", QStyle::SP_FileIcon, SchedulerCommand::AddMessage},
    {"TBMoveUp", "Msg Move Up", "Up", QStyle::SP_ArrowUp, SchedulerCommand::MoveUp},
    {"TBMoveDown", "Msg Move Down", "Down", QStyle::SP_ArrowDown, SchedulerCommand::MoveDown},
    {"TBEditMsg", "Edit Message", "Edit", QStyle::SP_FileDialogContentsView, SchedulerCommand::EditMessage, true},
    {"ToolButton11", "Transmit ", "Transmit", QStyle::SP_ArrowForward, SchedulerCommand::Transmit},
    {"TBLedMan", "Communication Setup & Led Manager", "LED", QStyle::SP_DriveNetIcon, SchedulerCommand::LedManager, true},
    {"SaveBtn", "Save", "Save", QStyle::SP_DialogSaveButton, SchedulerCommand::Save},
}};
// clang-format on
