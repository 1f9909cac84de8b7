// The message-exists dialog: the name a message file is added under, when another site uses that name.
#pragma once

#include <string>

#include "scheduler/forms/scheduler_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class SiteStore;

class TMsgOver : public SchedulerDialog {
  Q_OBJECT

 public:
  // pendingName: the main window's pending message name (UTF-8), read at show and written by OK.
  TMsgOver(std::string& pendingName, const SiteStore& store, QWidget* parent = nullptr);

  QLabel* WarningLabel;     // was Label3: "Warning:"
  QLabel* WarningPicture;   // was Image1
  QLabel* NoticeLabel;      // was Label1: what the dialog is about
  QLabel* FileNameLabel;    // was Label2: "File Name:"
  QLineEdit* FileNameEdit;  // was Edit1
  QLabel* UsersLabel;       // the sites that name the file in FileNameEdit, which OK would overwrite for them
  QPushButton* BtOk;
  QPushButton* BtCancel;

  void FormShow() override;
  void BtOkClick();
  // Cancel and the close box: the Add stops and nothing is copied.
  void BtCancelClick();
  void FileNameChange();  // was Edit1Change

 private:
  std::string& pendingName_;
  const SiteStore& store_;
};
