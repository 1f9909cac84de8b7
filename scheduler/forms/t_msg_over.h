// The message-exists dialog: the name a message file is added under, when another site uses that name.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class SiteStore;

class TMsgOver : public QDialog {
  Q_OBJECT

 public:
  // pendingName: the main window's pending message name (UTF-8), read at show and written by OK.
  TMsgOver(std::string& pendingName, const SiteStore& store, QWidget* parent = nullptr);

  QLabel* Label3;  // "Warning:"
  QLabel* Image1;  // the warning picture
  QLabel* Label1;  // what the dialog is about
  QLabel* Label2;  // "File Name:"
  QLineEdit* Edit1;
  QLabel* UsersLabel;  // the sites that name the file in Edit1, which OK would overwrite for them
  QPushButton* BtOk;
  QPushButton* BtCancel;

  void FormShow();
  void BtOkClick();
  // Cancel and the close box: the Add stops and nothing is copied.
  void BtCancelClick();
  void Edit1Change();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::string& pendingName_;
  const SiteStore& store_;
};
