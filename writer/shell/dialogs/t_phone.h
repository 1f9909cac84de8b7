// The phone list dialog: aliases and numbers of remote signs, saved beside the program on every close.
#pragma once

#include <QDialog>

#include "protocol/phone_list.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct WriterState;

class TPhone : public QDialog {
  Q_OBJECT

 public:
  // Loads item0.dat and item1.dat from the program folder, once for the run.
  explicit TPhone(WriterState& state, QWidget* parent = nullptr);

  const PhoneList& List() const { return list_; }

  QLabel* Label1;         // "Alias"
  QListWidget* ListBox1;  // aliases
  QLabel* Label2;         // "Phone No."
  QListWidget* ListBox2;  // numbers, display only
  QLabel* Label3;         // "New Alias"
  QLineEdit* Edit1;
  QLabel* Label4;  // "New No."
  QLineEdit* Edit2;
  QPushButton* Button1;  // "&Add"
  QPushButton* Button2;  // "&Delete"
  QPushButton* Button4;  // "Clear All"
  QPushButton* Button3;  // "E&xit"

  void Button1Click();
  void Button2Click();
  void Button4Click();
  void Button3Click();
  void ListBox1Click();
  // Every close (Exit, Esc, the close box) saves both files.
  void FormClose();

  void done(int result) override;

 private:
  void FillLists();

  WriterState& state_;
  PhoneList list_;
};
