// Panel Writer's state over a temporary program folder and a scripted prompt, for its dialogs.
#pragma once

#include <gtest/gtest.h>

#include "model/settings.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"
#include "writer/shell/writer_state.h"

class WriterFolderTest : public ::testing::Test {
 protected:
  WriterFolderTest() { state_.folders = ProgramFolders::Beside(folder_.Path()); }
  // What setup.ini holds now.
  Settings Stored() const {
    Settings stored;
    LoadSettings(stored, folder_.Path());
    return stored;
  }

  TempFolder folder_;
  ScriptedPrompt prompt_;
  WriterState state_{prompt_};
};
