// The date dialog: picks one of the ten date formats, shows today's sample and inserts its code.
#pragma once

#include <QDate>
#include <QDialog>
#include <array>
#include <functional>

#include "writer/shell/dialogs/date_sample.h"
#include "writer/shell/dialogs/insert_code.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TDateForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDateForm(InsertCode insert, QWidget* parent = nullptr);

  // Where today's date comes from; the system clock unless a test fixes it.
  void SetClock(std::function<QDate()> today) { today_ = std::move(today); }

  // The chosen format, 1..10.
  int DateFormat = 1;

  QGroupBox* GroupBox1;                                    // "   Date format   "
  std::array<QRadioButton*, kDateFormats> RadioButtons{};  // RadioButton1 .. RadioButton10
  QGroupBox* GroupBox2;                                    // "   Sample   "
  QLabel* Label1;                                          // the sample text
  QPushButton* OKButton;
  QPushButton* CancelButton2;

  void FormShow();
  // RadioButton1Click .. RadioButton10Click: format = 1..10.
  void RadioButtonClick(int format);
  void OKButtonClick();
  void CancelButton2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowSample();

  InsertCode insert_;
  std::function<QDate()> today_ = [] { return QDate::currentDate(); };
};
