// A dialog whose FormShow runs each time the program shows it, not when the window system shows it again.
#pragma once

#include <QDialog>

class QShowEvent;

class FormDialog : public QDialog {
 public:
  using QDialog::QDialog;

  // What each showing does: fills the controls from what the dialog edits.
  virtual void FormShow() = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  // What a kind of dialog does at each showing before the dialog's own FormShow.
  virtual void BeforeFormShow() {}
};
