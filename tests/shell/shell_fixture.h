// A Panel Writer main window over a temporary program folder and a scripted prompt.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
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
    state.programFolder = folder.Path();
    form = std::make_unique<TMainForm>(state, port, std::move(arguments));
    form->FormShow();
  }
  // Runs the posted messages (caret moved, mode changed).
  static void Settle() { QApplication::processEvents(); }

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
