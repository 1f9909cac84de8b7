// Panel Scheduler's toolbar as data: buttons in order, their hints and labels in each language, the command each runs.
#pragma once

#include <QStyle>
#include <array>
#include <string_view>

#include "scheduler/forms/scheduler_menus.h"

// One language's two texts for a button: a longer hint and a short label, which may differ
// (English "Add Group" over "Group") or be the same text twice.
struct ToolButtonTexts {
  std::string_view hint;   // shown as tool tip and in the status bar
  std::string_view label;  // the text under the picture
};

// One toolbar button; kSchedulerToolButtons lists all fourteen in the order they appear.
struct SchedulerToolButton {
  // Every name in kSchedulerToolButtons is distinct, but the numbers in them do not follow the
  // order (ToolButton7 is the third button), so a position cannot be read from a name.
  std::string_view name;  // designer name, e.g. "TBMoveUp"
  // By language code: English, Simplified Chinese, Traditional Chinese.
  std::array<ToolButtonTexts, 3> texts;
  // A picture from the style's standard set rather than an image file, so it follows whatever
  // style is in use.
  QStyle::StandardPixmap picture;
  // The same SchedulerCommand enum the menu items carry, so a button and a menu item with the same
  // command name the same action.
  SchedulerCommand command;
  // True only after Delete, Edit Message, Fleet View and the LED button, which splits the row into
  // five groups: tree edits, message edits, views, communication, and Save.
  bool separatorAfter = false;
};

// clang-format off
inline constexpr std::array<SchedulerToolButton, 14> kSchedulerToolButtons{{
    {"ToolButton1", {{{"Add Group", "Group"}, {"增加组", "增加组"}, {"增加組", "增加組"}}},
     QStyle::SP_FileDialogNewFolder, SchedulerCommand::AddGroup},
    {"ToolButton2", {{{"Add Site", "Site"}, {"增加站点", "增加站点"}, {"增加站點", "增加站點"}}},
     QStyle::SP_ComputerIcon, SchedulerCommand::AddSite},
    {"ToolButton7", {{{"Delte", "Delete"}, {"删除", "删除"}, {"刪除", "刪除"}}},
     QStyle::SP_TrashIcon, SchedulerCommand::Delete, true},
    {"ToolButton4", {{{"Add Message", "Message"}, {"增加信息", "增加信息"}, {"增加信息", "增加信息"}}},
     QStyle::SP_FileIcon, SchedulerCommand::AddMessage},
    {"TBMoveUp", {{{"Msg Move Up", "Up"}, {"信息上移", "上移"}, {"信息上移", "上移"}}},
     QStyle::SP_ArrowUp, SchedulerCommand::MoveUp},
    {"TBMoveDown", {{{"Msg Move Down", "Down"}, {"信息下移", "下移"}, {"信息下移", "下移"}}},
     QStyle::SP_ArrowDown, SchedulerCommand::MoveDown},
    {"TBEditMsg", {{{"Edit Message", "Edit"}, {"信息编辑", "编辑"}, {"信息編輯", "編輯"}}},
     QStyle::SP_FileDialogContentsView, SchedulerCommand::EditMessage, true},
    {"WeekPlanButton", {{{"Week Plan", "Plan"}, {"周播放表", "周表"}, {"週播放表", "週表"}}},
     QStyle::SP_FileDialogDetailedView, SchedulerCommand::WeekPlan},
    {"FleetViewButton", {{{"Fleet View", "Fleet"}, {"站点一览", "一览"}, {"站點一覽", "一覽"}}},
     QStyle::SP_DesktopIcon, SchedulerCommand::FleetView, true},
    {"ToolButton11", {{{"Transmit ", "Transmit"}, {"通讯", "通讯"}, {"通訊", "通訊"}}},
     QStyle::SP_ArrowForward, SchedulerCommand::Transmit},
    {"ResendButton", {{{"Resend the sites that failed, changed or were never sent", "Resend"},
                       {"重发失败、已更改或从未发送的站点", "重发"}, {"重發失敗、已更改或從未發送的站點", "重發"}}},
     QStyle::SP_BrowserReload, SchedulerCommand::Resend},
    {"HistoryButton", {{{"Transmission history", "History"}, {"通讯记录", "记录"}, {"通訊記錄", "記錄"}}},
     QStyle::SP_FileDialogInfoView, SchedulerCommand::History},
    {"TBLedMan", {{{"Communication Setup & Led Manager", "LED"}, {"通讯设置与LED管理器", "LED"},
                   {"通訊設置與LED管理器", "LED"}}},
     QStyle::SP_DriveNetIcon, SchedulerCommand::LedManager, true},
    {"SaveBtn", {{{"Save", "Save"}, {"保存", "保存"}, {"保存", "保存"}}},
     QStyle::SP_DialogSaveButton, SchedulerCommand::Save},
}};
// clang-format on
