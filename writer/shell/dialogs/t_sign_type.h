// The sign size dialog: the height and width in dots that messages are laid out for.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
struct WriterState;

class TSignType : public QDialog {
  Q_OBJECT

 public:
  explicit TSignType(WriterState& state, QWidget* parent = nullptr);

  QLabel* Label1;        // "Height: "
  QComboBox* ComboBox1;  // height, also takes typed text
  QLabel* Label2;        // "Width:"
  QComboBox* ComboBox2;  // width, also takes typed text
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel

  void FormShow();
  void Button1Click();
  void Button2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  WriterState& state_;
};
