// Menu sets as data: one flat table per language, built into Qt menus by one builder.
#pragma once

#include <span>
#include <string_view>

// What a menu item does; the argument (a code, an action index, a language) refines it.
enum class MenuCommand {
  None,  // a menu title, a separator, or an item without an action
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

// depth 0 is a menu title, 1 an item of it, 2 an item of a submenu; the caption "-" is a separator.
struct MenuItemSpec {
  int depth;
  std::string_view caption;
  MenuCommand command = MenuCommand::None;
  int argument = 0;
  std::string_view shortcut = {};  // in QKeySequence's portable form, e.g. "Ctrl+N"
  bool checked = false;            // the current language's item, checked in its design
  bool enabled = true;
  bool visible = true;
};

using MenuSet = std::span<const MenuItemSpec>;

// The main window's sets (no editor window active) and the editor window's
// menu and popup sets; index 1..4 as in MainMenu1..MainMenu4 / PopupMenu1..PopupMenu4.
MenuSet MainWindowMenuSet(int setNumber);
MenuSet EditorMenuSet(int setNumber);
MenuSet EditorPopupSet(int setNumber);

// The set a Language value selects: 0 → 1, 4 → 2, 5 → 3, anything else → 4 for
// the main window; the editor window sends other values than 0, 1, 4 to set 3.
int MainWindowSetOfLanguage(int language);
int EditorSetOfLanguage(int language);
