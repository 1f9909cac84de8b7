// The date dialog: picks one of the ten date formats, shows today's sample and inserts its code.
#pragma once

#include <QDate>
#include <array>
#include <functional>

#include "ui/form_dialog.h"
#include "writer/shell/dialogs/date_sample.h"
#include "writer/shell/dialogs/insert_code.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TDateForm : public FormDialog {
  Q_OBJECT

 public:
  explicit TDateForm(InsertCode insert, QWidget* parent = nullptr);

  // Where today's date comes from; the system clock unless a test fixes it.
  void SetClock(std::function<QDate()> today) { today_ = std::move(today); }

  // The chosen format, 1..10.
  int DateFormat = 1;

  QGroupBox* FormatGroup;                                   // "   Date format   "; was GroupBox1
  std::array<QRadioButton*, kDateFormats> FormatButtons{};  // RadioButton1 .. RadioButton10; was RadioButtons
  QGroupBox* SampleGroup;                                   // "   Sample   "; was GroupBox2
  QLabel* SampleLabel;                                      // the sample text; was Label1
  QPushButton* OKButton;
  QPushButton* CancelButton;  // was CancelButton2

  void FormShow() override;
  // RadioButton1Click .. RadioButton10Click: format = 1..10.
  void FormatClick(int format);  // was RadioButtonClick
  void OKButtonClick();
  void CancelClick();  // was CancelButton2Click

 private:
  void ShowSample();

  InsertCode insert_;
  std::function<QDate()> today_ = [] { return QDate::currentDate(); };
};
