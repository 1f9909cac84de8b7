// Panel Writer's menu commands and menu sets, built into Qt menus by the shared builder.
#pragma once

#include "ui/menu_spec.h"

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

using MenuItemSpec = MenuItemSpecOf<MenuCommand>;
using MenuSet = MenuSetOf<MenuCommand>;

// The main window's sets (no editor window active) and the editor window's
// menu and popup sets; index 1..4 as in MainMenu1..MainMenu4 / PopupMenu1..PopupMenu4.
MenuSet MainWindowMenuSet(int setNumber);
MenuSet EditorMenuSet(int setNumber);
MenuSet EditorPopupSet(int setNumber);

// The title of the menu that holds command in set; empty when no menu does.
std::string_view TitleOfMenuWith(MenuSet set, MenuCommand command);

// The set a Language value selects: 0 → 1, 4 → 2, 5 → 3, anything else → 4 for
// the main window; the editor window sends other values than 0, 1, 4 to set 3.
int MainWindowSetOfLanguage(int language);
int EditorSetOfLanguage(int language);
