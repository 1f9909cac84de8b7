// The schedule dialog's controls and handlers.
#include "scheduler/forms/t_schedule_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "scheduler/forms/drop_down_list.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "ui/dialog_layout.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"

namespace {

// Builds a drop-down whose item at index i is text(i), so a list index and a stored time value are
// the same number.
QComboBox* TimeList(int items, std::string (*text)(int), QWidget* parent) {
  QStringList texts;
  for (int index = 0; index < items; ++index) texts << QStringOf(text(index));
  return DropDownList(texts, parent);
}

}  // namespace

TScheduleForm::TScheduleForm(SiteStore& store, Prompt& prompt, QWidget* parent)
    : SchedulerDialog(store, parent), store_(store), prompt_(prompt) {
  MakeToolDialog(*this, "Message Scheduling");
  TimesBox = new QGroupBox(this);
  StartLabel = new QLabel(TimesBox);
  // kNeverStart + 1 items make kNeverStart the start list's last index; the stop list has
  // kTimesOfDay items, indexes 0 to kTimesOfDay - 1.
  StartList = TimeList(kNeverStart + 1, StartTimeText, TimesBox);
  StopLabel = new QLabel(TimesBox);
  StopList = TimeList(kTimesOfDay, StopTimeText, TimesBox);
  auto* times = new QGridLayout(TimesBox);
  times->addWidget(StartLabel, 0, 0);
  times->addWidget(StartList, 0, 1);
  times->addWidget(StopLabel, 1, 0);
  times->addWidget(StopList, 1, 1);
  MidnightLabel = new QLabel(TimesBox);
  times->addWidget(MidnightLabel, 2, 1);
  times->setColumnMinimumWidth(1, 100);

  DaysBox = new QGroupBox(this);
  auto* days = new QHBoxLayout(DaysBox);
  const char* const dayNames[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
  // Pointers to the box fields, in the order of dayNames and kDayBits, let one loop create each
  // box and store it in its field.
  std::array<QCheckBox**, 7> boxes{&SundayBox,   &MondayBox, &TuesdayBox, &WednesdayBox,
                                   &ThursdayBox, &FridayBox, &SaturdayBox};
  // Every day starts ticked until Fill applies a record's mask; each tooltip spells out the day of
  // its bit.
  for (std::size_t day = 0; day < boxes.size(); ++day) {
    *boxes[day] = new QCheckBox(dayNames[day], DaysBox);
    (*boxes[day])->setChecked(true);
    (*boxes[day])->setToolTip(QStringOf(DaysSpelledOut(kDayBits[day])));
    days->addWidget(*boxes[day]);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TimesBox);
  layout->addWidget(DaysBox);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  btOK = buttons.ok;
  btCancel = buttons.cancel;
  ListCaptions();
  connect(StartList, &QComboBox::currentIndexChanged, this, &TScheduleForm::TimesChange);
  connect(StopList, &QComboBox::currentIndexChanged, this, &TScheduleForm::TimesChange);
  connect(btOK, &QPushButton::clicked, this, &TScheduleForm::btOKClick);
  connect(btCancel, &QPushButton::clicked, this, &TScheduleForm::btCancelClick);
}

void TScheduleForm::ListCaptions() {
  AddCaptions({
      {TimesBox, {"Time Schedule", "时间表"}},
      {DaysBox, {"Day Schedule", "星期表"}},
      {StopLabel, {"STOP TIME", "终止时"}},
      {StartLabel, {"START TIME", "起始时"}},
      {btOK, {"&OK", " 确 定 "}},
  });
}

// Fill must come before OK, since btOKClick writes to the site and record kept here; for example a
// mask holding only kDayBits[0] and kDayBits[6] ticks just Sunday and Saturday.
void TScheduleForm::Fill(int site, int record) {
  site_ = site;
  record_ = record;
  const MessageRecord& message = store_.Message(site, record);
  const auto boxes = DayBoxes();
  for (std::size_t day = 0; day < boxes.size(); ++day) boxes[day]->setChecked((message.dayMask & kDayBits[day]) != 0);
  // A stored time outside its list shows no selection, and OK then asks for one.
  StartList->setCurrentIndex(message.startTime >= 0 && message.startTime <= kNeverStart ? message.startTime : -1);
  StopList->setCurrentIndex(message.stopTime >= 0 && message.stopTime < kTimesOfDay ? message.stopTime : -1);
}

// Fill's setCurrentIndex emits no signal when an index is unchanged, so the midnight note is
// recomputed at each showing.
void TScheduleForm::FormShow() { TimesChange(); }

void TScheduleForm::TimesChange() {
  // An empty list passes -1 here, and RunsPastMidnight decides from the two indexes alone.
  const bool pastMidnight = RunsPastMidnight(StartList->currentIndex(), StopList->currentIndex());
  MidnightLabel->setText(pastMidnight ? QStringOf(kRunsPastMidnight) : QString());
}

void TScheduleForm::btOKClick() {
  // The mask is rebuilt from the boxes alone, so bits of the stored mask outside kDayBits are not
  // carried over.
  std::int32_t dayMask = 0;
  const auto boxes = DayBoxes();
  for (std::size_t day = 0; day < boxes.size(); ++day) {
    if (boxes[day]->isChecked()) dayMask |= kDayBits[day];
  }
  // The store checks and writes the schedule; on refusal its reason is shown and the dialog stays
  // open with the user's choices intact.
  if (Status stored = store_.SetSchedule(site_, record_, dayMask, StartList->currentIndex(), StopList->currentIndex());
      !stored) {
    prompt_.Warn(stored.Reason());
    return;
  }
  accept();
}

void TScheduleForm::btCancelClick() { reject(); }
