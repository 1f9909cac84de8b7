// The picture view dialog: the labels of the pictures in use and the dots of one of them.
#pragma once

#include <vector>

#include "preview/preview_geometry.h"
#include "ui/form_dialog.h"

class PaintArea;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VXM48_SIGN;

class TPictureView : public FormDialog {
  Q_OBJECT

 public:
  explicit TPictureView(QWidget* parent = nullptr);

  // The message whose pictures are shown; set before each exec.
  void SetMessage(const VXM48_SIGN* message) { message_ = message; }
  // The dots drawn now, in the area's coordinates.
  const std::vector<PreviewDot>& Dots() const { return dots_; }

  QLabel* SlotLabel;      // "Picture Label"; was Label1
  QComboBox* SlotBox;     // the labels of the slots in use; was ComboBox1
  QLabel* HeightLabel;    // "Height"; was Label2
  QLineEdit* HeightEdit;  // height, read-only; was Edit1
  QLabel* WidthLabel;     // "Width"; was Label3
  QLineEdit* WidthEdit;   // width, read-only; was Edit2
  PaintArea* DotsView;    // the dots, scaled up; was Image1
  QPushButton* btOK;      // "&Exit"

  void FormShow() override;
  void SlotChange();  // was ComboBox1Change

 private:
  const VXM48_SIGN* message_ = nullptr;
  std::vector<PreviewDot> dots_;
  QSize picture_;  // width x height of the drawn picture in the area, centred
};
