// The main window's toolbar as data: buttons in order, their hints and the command each runs.
#pragma once

#include <array>
#include <string_view>

#include "writer/shell/menus/menu_set.h"

struct ToolbarButton {
  std::string_view name;        // designer name, e.g. "ToolButton9"
  std::string_view hint;        // short hint; empty for none
  std::string_view statusText;  // long hint for the status bar; empty to use the short hint
  std::string_view label;       // the text drawn on the button
  MenuCommand command;
  int argument = 0;
  bool separatorAfter = false;
};

// clang-format off
inline constexpr std::array<ToolbarButton, 23> kToolbarButtons{{
    {"ToolButton9", "New", "Create a new file", "New", MenuCommand::FileNew},
    {"ToolButton1", "Open", "Open a file", "Open", MenuCommand::FileOpen},
    {"ToolButton2", "Save", "Save current file", "Save", MenuCommand::FileSave, 0, true},
    {"ToolButton12", "Select", "Select All  Content", "All", MenuCommand::SelectAll},
    {"ToolButton4", "Cut", "Cuts the selection and puts it on the Clipboard", "Cut", MenuCommand::CutEntries},
    {"ToolButton5", "Copy", "Copies the selection and puts it on the Clipboard", "Copy", MenuCommand::CopyEntries},
    {"ToolButton6", "Paste", "Inserts Clipboard contents", "Paste", MenuCommand::PasteEntries},
    {"ToolButton13", "Del", "Del Content Choiced", "Del", MenuCommand::DeleteSelection, 0, true},
    {"ToolButton8", "Date...", "", "Date", MenuCommand::ShowDate},
    {"ToolButton10", "Time", "", "Time", MenuCommand::InsertCode, 5010},
    {"ToolButton28", "", "", "Temp", MenuCommand::InsertCode, 5019},
    {"ToolButton11", "New Line", "", "NL", MenuCommand::InsertCode, 5011},
    {"ToolButton14", "New Page", "", "NP", MenuCommand::InsertCode, 5012},
    {"ToolButton15", "String File", "", "Str", MenuCommand::ShowString, 0, true},
    {"ToolButton18", "Picture Load", "", "Pic", MenuCommand::ShowPictureLoad},
    {"ToolButton19", "Picture View", "", "View", MenuCommand::ShowPictureView, 0, true},
    {"ToolButton21", "", "", "S1", MenuCommand::InsertCode, 5013},
    {"ToolButton22", "", "", "S2", MenuCommand::InsertCode, 5014},
    {"ToolButton23", "", "", "S3", MenuCommand::InsertCode, 5015},
    {"ToolButton24", "", "", "S4", MenuCommand::InsertCode, 5016},
    {"ToolButton25", "", "", "S5", MenuCommand::InsertCode, 5017},
    {"ToolButton26", "", "", "0 s", MenuCommand::InsertCode, 5018, true},
    {"ToolButton16", "Transmit", "", "Send", MenuCommand::Transmit},
}};
// clang-format on
