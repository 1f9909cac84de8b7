// A Panel Writer main window over a temporary program folder and a scripted prompt.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scripted_port.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"
#include "writer/shell/main_form.h"
#include "writer/shell/mdi_child.h"
#include "writer/shell/writer_state.h"

class ShellTest : public ::testing::Test {
 protected:
  // Creates the main window with these command-line arguments and runs its first show.
  void Start(std::vector<std::string> arguments = {}) {
    state.folders = ProgramFolders::Beside(folder.Path());
    form = std::make_unique<TMainForm>(state, port, std::move(arguments));
    form->FormShow();
  }
  // Runs the posted messages (caret moved, mode changed).
  static void Settle() { QApplication::processEvents(); }

  TMDIChild& NewWindow() {
    form->NewFile();
    return *form->ActiveEditor();
  }
  // Types capital letters as keys.
  static void Type(TMDIChild& window, std::string_view text) {
    for (const char c : text) window.HandleKey(Qt::Key_A + (c - 'A'), std::string(1, c));
    Settle();
  }
  // Types rows of one "A" each, separated by line breaks.
  static void TypeRows(TMDIChild& window, int rows) {
    for (int row = 0; row < rows; ++row) {
      window.HandleKey(Qt::Key_A, "A");
      if (row + 1 < rows) window.HandleKey(Qt::Key_Return, "\r");
    }
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (TMDIChild* child : form->EditorWindows()) captions.push_back(child->Caption());
    return captions;
  }

  TempFolder folder;
  ScriptedPrompt prompt;
  WriterState state{prompt};
  ScriptedPort port;
  std::unique_ptr<TMainForm> form;
};
