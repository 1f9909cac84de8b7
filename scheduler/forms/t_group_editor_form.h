// The group editor: a group's name and the sites it holds.
#pragma once

#include <vector>

#include "scheduler/forms/scheduler_dialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Prompt;
class SiteStore;

class TGroupEditorForm : public SchedulerDialog {
  Q_OBJECT

 public:
  TGroupEditorForm(SiteStore& store, Prompt& prompt, QWidget* parent = nullptr);

  // The group the next showing edits; the main window sets it from its group tree.
  void SetGroup(int group) { group_ = group; }
  int Group() const { return group_; }

  QLabel* NameLabel;          // was Label1: "Group name:"
  QLineEdit* NameEdit;        // was Edit1
  QLabel* AllSitesLabel;      // was Label2: "All Sites"
  QListWidget* AllSitesList;  // was ListBox1: every site, in store order
  QLabel* MembersLabel;       // was Label3: "Sites in the Group"
  QListWidget* MembersList;   // was ListBox2: the group's members, in member order
  QPushButton* btSelect;
  QPushButton* btUnselect;
  QPushButton* btOK;
  QPushButton* btCancel;

  void FormShow() override;
  void btSelectClick();
  void btUnselectClick();
  void btOKClick();

 private:
  // Each control's caption in English and in Simplified Chinese.
  void ListCaptions();
  // The site indexes behind the entries of MembersList, in order.
  std::vector<int> ChosenSites() const;

  SiteStore& store_;
  Prompt& prompt_;
  int group_ = -1;
  QString rememberedName_;
};
