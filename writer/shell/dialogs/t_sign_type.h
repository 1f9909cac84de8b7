// The sign size dialog: the height and width in dots that messages are laid out for.
#pragma once

#include "ui/form_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;
struct WriterState;

class TSignType : public FormDialog {
  Q_OBJECT

 public:
  explicit TSignType(WriterState& state, QWidget* parent = nullptr);

  QLabel* HeightLabel;        // "Height: "; was Label1
  QComboBox* HeightBox;       // height, also takes typed text; was ComboBox1
  QLabel* WidthLabel;         // "Width:"; was Label2
  QComboBox* WidthBox;        // width, also takes typed text; was ComboBox2
  QPushButton* OkButton;      // OK; was Button1
  QPushButton* CancelButton;  // Cancel; was Button2

  void FormShow() override;
  void OkClick();      // was Button1Click
  void CancelClick();  // was Button2Click

 private:
  WriterState& state_;
};
