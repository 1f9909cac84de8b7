// Panel Scheduler's main window over a temporary program folder, a scripted prompt, scripted dialogs
// and a recorder of started programs.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scheduler/forms/t_main_form.h"
#include "scheduler/store/site_store.h"
#include "tests/support/scripted_port.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"

struct StartedProgram {
  std::filesystem::path program;
  std::vector<std::string> arguments;
};

inline std::vector<std::string> NodeTexts(const QTreeWidget& tree) {
  std::vector<std::string> texts;
  for (int row = 0; row < tree.topLevelItemCount(); ++row)
    texts.push_back(tree.topLevelItem(row)->text(0).toStdString());
  return texts;
}

class SchedulerTest : public ::testing::Test {
 protected:
  // Writes group.dat with what prepare does to a started store, before the window starts.
  void SaveStoreFirst(const std::function<void(SiteStore&)>& prepare) {
    auto store = std::make_unique<SiteStore>();
    store->ValidateStore();
    prepare(*store);
    ASSERT_TRUE(store->SaveStore(folder.Path()).Ok());
  }

  // Creates the main window and runs its first show.
  void Start() {
    SchedulerHost host{ProgramFolders::Beside(folder.Path()),
                       prompt,
                       port,
                       [this] { return MakeLanePort(); },
                       [this](const std::filesystem::path& program, const std::vector<std::string>& arguments) {
                         started.push_back({program, arguments});
                         return true;
                       },
                       [this](QDialog& dialog) { return RunDialog(dialog); },
                       folder / "window.ini"};
    form = std::make_unique<TMainForm>(std::move(host));
    form->FormShow();
  }

  // The next modal dialog gets this script; it is shown first, so that its show handler runs.
  template <typename Form>
  void PlanDialog(std::function<void(Form&)> script) {
    scripts_.push_back([script](QDialog& dialog) {
      auto* shown = dynamic_cast<Form*>(&dialog);
      ASSERT_NE(shown, nullptr) << "another dialog was shown: " << dialog.windowTitle().toStdString();
      script(*shown);
    });
  }

  void SelectGroup(int position) { form->GroupTree->setCurrentItem(form->GroupTree->topLevelItem(position)); }
  void SelectSite(int position) { form->SiteTree->setCurrentItem(form->SiteTree->topLevelItem(position)); }
  void SelectMessage(int position) {
    form->MessageTree->setCurrentItem(form->MessageTree->topLevelItem(position));
    form->MessageTreeClick();
  }
  SiteStore& Store() { return form->Store(); }

  TempFolder folder;
  ScriptedPrompt prompt;
  ScriptedPort port;  // the transmission's and the LED manager's port
  // The ports of a transmission on several ports at once: each answers 'O' this many times.
  int lanePortReplies = 0;
  std::unique_ptr<SerialPort> MakeLanePort() const {
    auto lane = std::make_unique<ScriptedPort>();
    for (int i = 0; i < lanePortReplies; ++i) lane->Reply("O");
    return lane;
  }
  std::vector<StartedProgram> started;
  std::vector<std::string> shownDialogs;  // window titles, in order
  std::unique_ptr<TMainForm> form;

 private:
  int RunDialog(QDialog& dialog) {
    shownDialogs.push_back(dialog.windowTitle().toStdString());
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (scripts_.empty()) {
      ADD_FAILURE() << "no script for " << dialog.windowTitle().toStdString();
    } else {
      auto script = std::move(scripts_.front());
      scripts_.pop_front();
      script(dialog);
    }
    dialog.hide();
    return dialog.result();
  }

  std::deque<std::function<void(QDialog&)>> scripts_;
};
