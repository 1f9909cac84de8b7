// The schedule dialog's controls and handlers.
#include "scheduler/forms/t_schedule_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "scheduler/forms/drop_down_list.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "ui/dialog_layout.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"

namespace {

QComboBox* TimeList(int items, std::string (*text)(int), QWidget* parent) {
  QStringList texts;
  for (int index = 0; index < items; ++index) texts << QStringOf(text(index));
  return DropDownList(texts, parent);
}

struct Captions {
  const char* times;
  const char* days;
  const char* stop;
  const char* start;
  const char* ok;
};
constexpr Captions kEnglish{"Time Schedule", "Day Schedule", "STOP TIME", "START TIME", "&OK"};
constexpr Captions kSimplifiedChinese{"时间表", "星期表", "终止时", "起始时", " 确 定 "};

}  // namespace

TScheduleForm::TScheduleForm(SiteStore& store, Prompt& prompt, QWidget* parent)
    : QDialog(parent), store_(store), prompt_(prompt) {
  MakeToolDialog(*this, "Message Scheduling");
  GroupBox1 = new QGroupBox(this);
  Label2 = new QLabel(GroupBox1);
  ComboBox2 = TimeList(kNeverStart + 1, StartTimeText, GroupBox1);
  Label1 = new QLabel(GroupBox1);
  ComboBox4 = TimeList(kTimesOfDay, StopTimeText, GroupBox1);
  auto* times = new QGridLayout(GroupBox1);
  times->addWidget(Label2, 0, 0);
  times->addWidget(ComboBox2, 0, 1);
  times->addWidget(Label1, 1, 0);
  times->addWidget(ComboBox4, 1, 1);
  MidnightLabel = new QLabel(GroupBox1);
  times->addWidget(MidnightLabel, 2, 1);
  times->setColumnMinimumWidth(1, 100);

  GroupBox3 = new QGroupBox(this);
  auto* days = new QHBoxLayout(GroupBox3);
  const char* const dayNames[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
  std::array<QCheckBox**, 7> boxes{&CkSun, &Ck1, &Ck2, &Ck3, &Ck4, &Ck5, &Ck6};
  for (std::size_t day = 0; day < boxes.size(); ++day) {
    *boxes[day] = new QCheckBox(dayNames[day], GroupBox3);
    (*boxes[day])->setChecked(true);
    (*boxes[day])->setToolTip(QStringOf(DaysSpelledOut(kDayBits[day])));
    days->addWidget(*boxes[day]);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox3);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  btOK = buttons.ok;
  btCancel = buttons.cancel;
  ApplyCaptions(0);
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TScheduleForm::TimesChange);
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, &TScheduleForm::TimesChange);
  connect(btOK, &QPushButton::clicked, this, &TScheduleForm::btOKClick);
  connect(btCancel, &QPushButton::clicked, this, &TScheduleForm::btCancelClick);
}

void TScheduleForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TScheduleForm::ApplyCaptions(int language) {
  const Captions& captions = language == 1 ? kSimplifiedChinese : kEnglish;
  GroupBox1->setTitle(QStringOf(captions.times));
  GroupBox3->setTitle(QStringOf(captions.days));
  Label1->setText(QStringOf(captions.stop));
  Label2->setText(QStringOf(captions.start));
  btOK->setText(QStringOf(captions.ok));
}

void TScheduleForm::Fill(int site, int record) {
  site_ = site;
  record_ = record;
  const MessageRecord& message = store_.Message(site, record);
  const auto boxes = DayBoxes();
  for (std::size_t day = 0; day < boxes.size(); ++day) boxes[day]->setChecked((message.dayMask & kDayBits[day]) != 0);
  // A stored time outside its list shows no selection, and OK then asks for one.
  ComboBox2->setCurrentIndex(message.startTime >= 0 && message.startTime <= kNeverStart ? message.startTime : -1);
  ComboBox4->setCurrentIndex(message.stopTime >= 0 && message.stopTime < kTimesOfDay ? message.stopTime : -1);
}

void TScheduleForm::FormShow() {
  ApplyCaptions(store_.Language());
  TimesChange();
}

void TScheduleForm::TimesChange() {
  const bool pastMidnight = RunsPastMidnight(ComboBox2->currentIndex(), ComboBox4->currentIndex());
  MidnightLabel->setText(pastMidnight ? QStringOf(kRunsPastMidnight) : QString());
}

void TScheduleForm::btOKClick() {
  std::int32_t dayMask = 0;
  const auto boxes = DayBoxes();
  for (std::size_t day = 0; day < boxes.size(); ++day) {
    if (boxes[day]->isChecked()) dayMask |= kDayBits[day];
  }
  if (Status stored = store_.SetSchedule(site_, record_, dayMask, ComboBox2->currentIndex(), ComboBox4->currentIndex());
      !stored) {
    prompt_.Warn(stored.Reason());
    return;
  }
  accept();
}

void TScheduleForm::btCancelClick() { reject(); }
