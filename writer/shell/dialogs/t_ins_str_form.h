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

  QGroupBox* LabelGroup;      // "  Strig file label   "; was RadioGroup1
  QButtonGroup* Items;        // ids 0..15
  QPushButton* OkButton;      // OK; was Button1
  QPushButton* CancelButton;  // Cancel; was Button2

  void OkClick();      // was Button1Click
  void CancelClick();  // was Button2Click

 private:
  InsertCode insert_;
};
