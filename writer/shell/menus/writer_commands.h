// Panel Writer's commands: their ids, the table that says what each runs, and the menu layouts over it.
#pragma once

#include <span>
#include <string_view>

#include "ui/command_table.h"

class TMainForm;
class TMDIChild;

// What a menu item or toolbar button does; the argument (a code, an action index, a language) refines it.
enum class MenuCommand {
  FileNew,
  FileOpen,
  FileSave,
  FileSaveAs,
  Transmit,
  FileExit,
  SelectAll,
  CopyEntries,
  CutEntries,
  PasteEntries,
  DeleteSelection,
  CopyText,
  CutText,
  PasteText,
  CursorToTop,
  CursorToBottom,
  Undo,
  Redo,
  ShowAction,     // argument: index into kDisplayActions
  ShowAnimation,  // argument: index into kAnimations
  InsertCode,     // argument: the code
  ShowDate,
  ShowString,
  ShowPictureLoad,
  ShowPictureView,
  ShowSignSize,
  Tile,
  Cascade,
  ArrangeAll,
  SetLanguage,  // argument: the Language value
  About,
};

// The windows a command runs in: the main window, and the editor window whose menu, pop-up or toolbar ran it
// (none for the main window's own menus and a toolbar without an editor window).
struct WriterWindows {
  TMainForm& form;
  TMDIChild* editor;
};

// Menu sets 1..4: English, Simplified Chinese, Traditional Chinese, Italian.
inline constexpr std::size_t kWriterMenuSets = 4;
inline constexpr MenuSetMask kEnglishSet = SetBit(1);
inline constexpr MenuSetMask kSimplifiedSet = SetBit(2);
inline constexpr MenuSetMask kTraditionalSet = SetBit(3);
inline constexpr MenuSetMask kItalianSet = SetBit(4);

using WriterCommandKey = CommandKey<MenuCommand>;
using WriterCommand = Command<MenuCommand, WriterWindows, kWriterMenuSets>;
using WriterMenuLine = MenuLine<MenuCommand, kWriterMenuSets>;
using WriterMenuLayout = MenuLayout<MenuCommand, kWriterMenuSets>;

// Every command of the program.
std::span<const WriterCommand> WriterCommands();
// The main window's toolbar, in order.
std::span<const ToolbarSlot<MenuCommand>> WriterToolbar();

// The main window's menus (no editor window active), and the editor window's menus and pop-up.
WriterMenuLayout MainWindowMenu();
WriterMenuLayout EditorMenu();
WriterMenuLayout EditorPopup();

// The set a Language value selects: 0 → 1, 4 → 2, 5 → 3, anything else → 4 for
// the main window; the editor window sends other values than 0, 1, 4 to set 3.
constexpr int MainWindowSetOfLanguage(int language) {
  return language == 0 ? 1 : language == 4 ? 2 : language == 5 ? 3 : 4;
}
constexpr int EditorSetOfLanguage(int language) {
  return language == 0 ? 1 : language == 1 ? 4 : language == 4 ? 2 : 3;
}
