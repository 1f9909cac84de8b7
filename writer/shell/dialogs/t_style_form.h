// The action dialog: asks for the line position of an action chosen in the menus and inserts its code.
#pragma once

#include <QDialog>

#include "writer/shell/dialogs/insert_code.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class TStyleForm : public QDialog {
  Q_OBJECT

 public:
  // The caller writes the action name into the window title before exec().
  explicit TStyleForm(InsertCode insert, QWidget* parent = nullptr);

  // 0 FILL, 1 MIDDLE, 2 TOP, 3 BOTTOM: the offset of the code from the action's first code.
  int LinePosition = 1;

  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;  // FILL
  QRadioButton* RadioButton2;  // TOP
  QRadioButton* RadioButton3;  // MIDDLE
  QRadioButton* RadioButton4;  // BOTTOM
  QPushButton* OKButton;
  QPushButton* Button2;  // Cancel

  void FormShow();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void OKButtonClick();
  void Button2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  InsertCode insert_;
};
