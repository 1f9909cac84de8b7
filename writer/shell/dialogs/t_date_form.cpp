// The date dialog's controls and handlers.
#include "writer/shell/dialogs/t_date_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "model/code_catalogue.h"
#include "ui/dialog_layout.h"

namespace {

constexpr int kFormatsPerColumn = 5;

// The radio caption of a format is the catalogue's name of its code.
QString FormatCaption(int format) {
  const int code = DateCodeOf(format);
  const auto name = kOptions[static_cast<std::size_t>(code - RangeOfCode(code)->first)].name;
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

TDateForm::TDateForm(InsertCode insert, QWidget* parent) : QDialog(parent), insert_(std::move(insert)) {
  MakeToolDialog(*this, "DateForm");
  GroupBox1 = new QGroupBox("   Date format   ", this);
  auto* grid = new QGridLayout(GroupBox1);
  grid->setHorizontalSpacing(24);
  for (int format = 1; format <= kDateFormats; ++format) {
    QRadioButton* button = new QRadioButton(FormatCaption(format), GroupBox1);
    RadioButtons[static_cast<std::size_t>(format - 1)] = button;
    grid->addWidget(button, (format - 1) % kFormatsPerColumn, (format - 1) / kFormatsPerColumn);
    connect(button, &QRadioButton::clicked, this, [this, format] { RadioButtonClick(format); });
  }
  GroupBox2 = new QGroupBox("   Sample   ", this);
  Label1 = new QLabel(GroupBox2);
  Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance("Wednesday Sep. 30,2000"));
  auto* sampleLayout = new QVBoxLayout(GroupBox2);
  sampleLayout->addWidget(Label1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  OKButton = buttons.ok;
  CancelButton2 = buttons.cancel;
  connect(OKButton, &QPushButton::clicked, this, &TDateForm::OKButtonClick);
  connect(CancelButton2, &QPushButton::clicked, this, &TDateForm::CancelButton2Click);
}

void TDateForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TDateForm::FormShow() {
  RadioButtons[0]->setChecked(true);
  DateFormat = 1;
  ShowSample();
}

void TDateForm::RadioButtonClick(int format) {
  DateFormat = format;
  ShowSample();
}

void TDateForm::ShowSample() {
  const QDate today = today_();
  // QDate counts Monday as 1 and Sunday as 7; the names start with Sunday.
  const CalendarDate date{today.year(), today.month(), today.day(), today.dayOfWeek() % 7};
  Label1->setText(QString::fromStdString(DateSample(DateFormat, date)));
}

void TDateForm::OKButtonClick() {
  if (const int code = DateCodeOf(DateFormat); code != 0) insert_(code);
  accept();
}

void TDateForm::CancelButton2Click() { reject(); }
