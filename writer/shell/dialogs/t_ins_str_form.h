// The string dialog: inserts a reference to one of the sign's sixteen string files.
#pragma once

#include <QDialog>

#include "writer/shell/dialogs/insert_code.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TInsStrForm : public QDialog {
  Q_OBJECT

 public:
  explicit TInsStrForm(InsertCode insert, QWidget* parent = nullptr);

  // The chosen string file 0..15 ("String 0".."String F"), -1 for none; kept for the run.
  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const;

  QGroupBox* RadioGroup1;  // "  Strig file label   "
  QButtonGroup* Items;     // ids 0..15
  QPushButton* Button1;    // OK
  QPushButton* Button2;    // Cancel

  void Button1Click();
  void Button2Click();

 private:
  InsertCode insert_;
};
