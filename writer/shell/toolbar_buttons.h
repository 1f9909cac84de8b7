// The main window's toolbar as data: buttons in order, their hints and the command each runs.
#pragma once

#include <array>
#include <string_view>

#include "writer/shell/menus/menu_set.h"

struct ToolbarButton {
  std::string_view name;        // designer name, e.g. "ToolButton9"
  std::string_view hint;        // short hint; empty for none
  std::string_view statusText;  // long hint for the status bar; empty to use the short hint
  std::string_view label;       // the text drawn on the button when its icon is missing
  std::string_view icon;        // its picture in system/toolbar, drawn at build time
  std::string_view tooltip;     // for the buttons without a short hint
  MenuCommand command;
  int argument = 0;
  bool separatorAfter = false;
};

// clang-format off
inline constexpr std::array<ToolbarButton, 23> kToolbarButtons{{
    {"ToolButton9", "New", "Create a new file", "New", "new.png", "", MenuCommand::FileNew},
    {"ToolButton1", "Open", "Open a file", "Open", "open.png", "", MenuCommand::FileOpen},
    {"ToolButton2", "Save", "Save current file", "Save", "save.png", "", MenuCommand::FileSave, 0, true},
    {"ToolButton12", "Select", "Select All  Content", "All", "select.png", "", MenuCommand::SelectAll},
    {"ToolButton4", "Cut", "Cuts the selection and puts it on the Clipboard", "Cut", "cut.png", "", MenuCommand::CutEntries},
    {"ToolButton5", "Copy", "Copies the selection and puts it on the Clipboard", "Copy", "copy.png", "", MenuCommand::CopyEntries},
    {"ToolButton6", "Paste", "Inserts Clipboard contents", "Paste", "paste.png", "", MenuCommand::PasteEntries},
    {"ToolButton13", "Del", "Del Content Choiced", "Del", "delete.png", "", MenuCommand::DeleteSelection, 0, true},
    {"ToolButton8", "Date...", "", "Date", "date.png", "", MenuCommand::ShowDate},
    {"ToolButton10", "Time", "", "Time", "time.png", "", MenuCommand::InsertCode, 5010},
    {"ToolButton28", "", "", "Temp", "temperature.png", "Temperature", MenuCommand::InsertCode, 5019},
    {"ToolButton11", "New Line", "", "NL", "newline.png", "", MenuCommand::InsertCode, 5011},
    {"ToolButton14", "New Page", "", "NP", "newpage.png", "", MenuCommand::InsertCode, 5012},
    {"ToolButton15", "String File", "", "Str", "string.png", "", MenuCommand::ShowString, 0, true},
    {"ToolButton18", "Picture Load", "", "Pic", "picture-load.png", "", MenuCommand::ShowPictureLoad},
    {"ToolButton19", "Picture View", "", "View", "picture-view.png", "", MenuCommand::ShowPictureView, 0, true},
    {"ToolButton21", "", "", "S1", "speed1.png", "Speed 1", MenuCommand::InsertCode, 5013},
    {"ToolButton22", "", "", "S2", "speed2.png", "Speed 2", MenuCommand::InsertCode, 5014},
    {"ToolButton23", "", "", "S3", "speed3.png", "Speed 3", MenuCommand::InsertCode, 5015},
    {"ToolButton24", "", "", "S4", "speed4.png", "Speed 4", MenuCommand::InsertCode, 5016},
    {"ToolButton25", "", "", "S5", "speed5.png", "Speed 5", MenuCommand::InsertCode, 5017},
    {"ToolButton26", "", "", "0 s", "no-hold.png", "No Hold", MenuCommand::InsertCode, 5018, true},
    {"ToolButton16", "Transmit", "", "Send", "transmit.png", "", MenuCommand::Transmit},
}};
// clang-format on
