// The action dialog: asks for the line position of an action chosen in the menus and inserts its code.
#pragma once

#include "ui/form_dialog.h"
#include "writer/shell/dialogs/insert_code.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class TStyleForm : public FormDialog {
  Q_OBJECT

 public:
  // The caller writes the action name into the window title before exec().
  explicit TStyleForm(InsertCode insert, QWidget* parent = nullptr);

  // 0 FILL, 1 MIDDLE, 2 TOP, 3 BOTTOM: the offset of the code from the action's first code.
  int LinePosition = 1;

  QGroupBox* PositionGroup;    // was GroupBox1
  QRadioButton* FillButton;    // FILL; was RadioButton1
  QRadioButton* TopButton;     // TOP; was RadioButton2
  QRadioButton* MiddleButton;  // MIDDLE; was RadioButton3
  QRadioButton* BottomButton;  // BOTTOM; was RadioButton4
  QPushButton* OKButton;
  QPushButton* CancelButton;  // Cancel; was Button2

  void FormShow() override;
  void FillClick();    // was RadioButton1Click
  void TopClick();     // was RadioButton2Click
  void MiddleClick();  // was RadioButton3Click
  void BottomClick();  // was RadioButton4Click
  void OKButtonClick();
  void CancelClick();  // was Button2Click

 private:
  InsertCode insert_;
};
