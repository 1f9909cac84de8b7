// The group editor: a group's name and the sites it holds.
#pragma once

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Prompt;
class SiteStore;

class TGroupEditorForm : public QDialog {
  Q_OBJECT

 public:
  TGroupEditorForm(SiteStore& store, Prompt& prompt, QWidget* parent = nullptr);

  // The group the next showing edits; the main window sets it from its group tree.
  void SetGroup(int group) { group_ = group; }
  int Group() const { return group_; }

  QLabel* Label1;  // "Group name:"
  QLineEdit* Edit1;
  QLabel* Label2;         // "All Sites"
  QListWidget* ListBox1;  // every site, in store order
  QLabel* Label3;         // "Sites in the Group"
  QListWidget* ListBox2;  // the group's members, in member order
  QPushButton* btSelect;
  QPushButton* btUnselect;
  QPushButton* btOK;
  QPushButton* btCancel;

  void FormShow();
  void btSelectClick();
  void btUnselectClick();
  void btOKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyCaptions(int language);
  // The site indexes behind the entries of ListBox2, in order.
  std::vector<int> ChosenSites() const;

  SiteStore& store_;
  Prompt& prompt_;
  int group_ = -1;
  QString rememberedName_;
};
