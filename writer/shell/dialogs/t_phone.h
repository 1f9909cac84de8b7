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

  QLabel* AliasLabel;           // "Alias"; was Label1
  QListWidget* AliasList;       // aliases; was ListBox1
  QLabel* NumberLabel;          // "Phone No."; was Label2
  QListWidget* NumberList;      // numbers, display only; was ListBox2
  QLabel* NewAliasLabel;        // "New Alias"; was Label3
  QLineEdit* NewAliasEdit;      // was Edit1
  QLabel* NewNumberLabel;       // "New No."; was Label4
  QLineEdit* NewNumberEdit;     // was Edit2
  QPushButton* AddButton;       // "&Add"; was Button1
  QPushButton* DeleteButton;    // "&Delete"; was Button2
  QPushButton* ClearAllButton;  // "Clear All"; was Button4
  QPushButton* ExitButton;      // "E&xit"; was Button3

  void AddClick();       // was Button1Click
  void DeleteClick();    // was Button2Click
  void ClearAllClick();  // was Button4Click
  void ExitClick();      // was Button3Click
  void AliasClick();     // was ListBox1Click
  // Every close (Exit, Esc, the close box) saves both files.
  void FormClose();

  void done(int result) override;

 private:
  void FillLists();

  WriterState& state_;
  PhoneList list_;
};
