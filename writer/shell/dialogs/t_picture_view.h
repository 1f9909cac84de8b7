// The picture view dialog: the labels of the pictures in use and the dots of one of them.
#pragma once

#include <QDialog>
#include <vector>

#include "preview/preview_geometry.h"

class PaintArea;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VXM48_SIGN;

class TPictureView : public QDialog {
  Q_OBJECT

 public:
  explicit TPictureView(QWidget* parent = nullptr);

  // The message whose pictures are shown; set before each exec.
  void SetMessage(const VXM48_SIGN* message) { message_ = message; }
  // The dots drawn now, in the area's coordinates.
  const std::vector<PreviewDot>& Dots() const { return dots_; }

  QLabel* Label1;        // "Picture Label"
  QComboBox* ComboBox1;  // the labels of the slots in use
  QLabel* Label2;        // "Height"
  QLineEdit* Edit1;      // height, read-only
  QLabel* Label3;        // "Width"
  QLineEdit* Edit2;      // width, read-only
  PaintArea* Image1;     // the dots, scaled up
  QPushButton* btOK;     // "&Exit"

  void FormShow();
  void ComboBox1Change();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const VXM48_SIGN* message_ = nullptr;
  std::vector<PreviewDot> dots_;
  QSize picture_;  // width x height of the drawn picture in the area, centred
};
