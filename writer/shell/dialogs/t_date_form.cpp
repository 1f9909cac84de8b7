// The date dialog's controls and handlers.
#include "writer/shell/dialogs/t_date_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/code_catalogue.h"
#include "ui/dialog_layout.h"

namespace {

// The ten formats are laid out in columns of five: format n goes to row (n-1)%5 and column
// (n-1)/5, so format 7 lands in row 1, column 1.
constexpr int kFormatsPerColumn = 5;

// The radio caption of a format is the catalogue's name of its code.
QString FormatCaption(int format) {
  const int code = DateCodeOf(format);
  // The option name is indexed by the code's offset from the first code of its range; a code three
  // past the range start takes kOptions[3].
  const auto name = kOptions[static_cast<std::size_t>(code - RangeOfCode(code)->first)].name;
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

TDateForm::TDateForm(InsertCode insert, QWidget* parent) : FormDialog(parent), insert_(std::move(insert)) {
  MakeToolDialog(*this, "DateForm");
  FormatGroup = new QGroupBox("   Date format   ", this);
  auto* grid = new QGridLayout(FormatGroup);
  grid->setHorizontalSpacing(24);
  for (int format = 1; format <= kDateFormats; ++format) {
    QRadioButton* button = new QRadioButton(FormatCaption(format), FormatGroup);
    FormatButtons[static_cast<std::size_t>(format - 1)] = button;
    grid->addWidget(button, (format - 1) % kFormatsPerColumn, (format - 1) / kFormatsPerColumn);
    // Each lambda captures its own format number, so one handler serves all ten buttons.
    connect(button, &QRadioButton::clicked, this, [this, format] { FormatClick(format); });
  }
  SampleGroup = new QGroupBox("   Sample   ", this);
  SampleLabel = new QLabel(SampleGroup);
  // The sample is sized for a long sample text, so the dialog keeps its width when a shorter
  // format is chosen.
  SampleLabel->setMinimumWidth(SampleLabel->fontMetrics().horizontalAdvance("Wednesday Sep. 30,2000"));
  auto* sampleLayout = new QVBoxLayout(SampleGroup);
  sampleLayout->addWidget(SampleLabel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FormatGroup);
  layout->addWidget(SampleGroup);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  OKButton = buttons.ok;
  CancelButton = buttons.cancel;
  connect(OKButton, &QPushButton::clicked, this, &TDateForm::OKButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TDateForm::CancelClick);
}

void TDateForm::FormShow() {
  // Every showing starts at format 1; the last choice is not kept.
  FormatButtons[0]->setChecked(true);
  DateFormat = 1;
  ShowSample();
}

void TDateForm::FormatClick(int format) {
  DateFormat = format;
  ShowSample();
}

void TDateForm::ShowSample() {
  const QDate today = today_();
  // QDate counts Monday as 1 and Sunday as 7; the names start with Sunday.
  const CalendarDate date{today.year(), today.month(), today.day(), today.dayOfWeek() % 7};
  SampleLabel->setText(QString::fromStdString(DateSample(DateFormat, date)));
}

void TDateForm::OKButtonClick() {
  // A code of 0 inserts nothing, but the dialog is still accepted.
  if (const int code = DateCodeOf(DateFormat); code != 0) insert_(code);
  accept();
}

void TDateForm::CancelClick() { reject(); }
