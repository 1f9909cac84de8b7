// Panel Writer's process-wide values, shared by the main window, editor windows and dialogs.
#pragma once

#include <QPointer>

#include "model/program_folder.h"
#include "model/settings.h"
#include "preview/preview_planes.h"
#include "writer/engine/entry_clipboard.h"

class Prompt;
class TMDIChild;

struct WriterState {
  explicit WriterState(Prompt& shownPrompt) : prompt(shownPrompt) {}

  Prompt& prompt;                     // every message box and file dialog goes through it
  Settings settings;                  // persisted in setup.ini beside the program
  ProgramFolders folders;             // home: setup.ini, item0.dat, item1.dat, comports.ini; resources: system/
  bool SignSizeChanged = false;       // set by the sign size dialog, polled by editor windows
  QPointer<TMDIChild> CurrentEditor;  // the editor window toolbar commands and dialogs act on; none once it closed
  EntryClipboard entryClipboard;      // message entries copied between editor windows
  PreviewPlanes planes;               // the LED preview of the window that last redrew

  // Saves the settings at once after a persisted value changed; false when the file could not be written.
  bool SaveSettingsNow() const { return SaveSettings(settings, folders.home); }
};
