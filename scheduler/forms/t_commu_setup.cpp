// The LED manager's controls and handlers over the Qt-free commands.
#include "scheduler/forms/t_commu_setup.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "protocol/serial_port.h"
#include "scheduler/forms/store_qt_text.h"
#include "scheduler/store/site_store.h"
#include "scheduler/transmit/command_writer.h"
#include "ui/com_port_tips.h"
#include "ui/dialog_layout.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"

namespace {

// One tick a second, matching the seconds the clock label shows.
constexpr int kClockTickMs = 1000;

// A word-wrapped label for the notes on sign addresses under the left column.
QLabel* Note(const char* text, QWidget* parent) {
  auto* label = new QLabel(QStringOf(text), parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// Builds every control before ListCaptions, since the captions hold pointers to them, then
// connects the handlers; nothing is read from the store until FormShow.
TCommuSetup::TCommuSetup(SiteStore& store, SerialPort& port, Prompt& prompt, std::filesystem::path homeFolder,
                         std::function<void()> markChanged, QWidget* parent)
    : SchedulerDialog(store, parent),
      store_(store),
      port_(port),
      prompt_(prompt),
      homeFolder_(std::move(homeFolder)),
      markChanged_(std::move(markChanged)) {
  MakeToolDialog(*this, "Communication Setup & Led Panel Scheduler ");
  DefaultPortBox = new QGroupBox(this);
  DefaultPortList = new QComboBox(DefaultPortBox);
  // The list's index 0 to 3 is the port number less kFirstComPort, which is how Run turns it back
  // into a port.
  DefaultPortList->addItems({"COM 1", "COM 2", "COM 3", "COM 4"});
  (new QVBoxLayout(DefaultPortBox))->addWidget(DefaultPortList);

  BuildOperateBox();

  DateTimeBox = new QGroupBox(this);
  ClockLabel = new QLabel(DateTimeBox);
  // Wide enough for thirty digits, so the label does not resize every second as the clock text
  // changes.
  ClockLabel->setMinimumWidth(ClockLabel->fontMetrics().horizontalAdvance(QString(30, QChar('0'))));
  (new QVBoxLayout(DateTimeBox))->addWidget(ClockLabel);
  // Started by FormShow and stopped by FormClose, so it ticks only while the dialog shows.
  ClockTimer = new QTimer(this);
  ClockTimer->setInterval(kClockTickMs);
  connect(ClockTimer, &QTimer::timeout, this, &TCommuSetup::ClockTick);

  // Built here so TestBox exists before the left column adds it.
  QHBoxLayout* memory = BuildTestAndMemory();

  auto* notes = new QVBoxLayout;
  notes->addWidget(
      Note("About ID.  : Z00 is broadcast address for  all sign!  and  \"A01\",\"BFF\",\"Z05\" ... are "
           "address for single  sign",
           this));
  notes->addWidget(
      Note("While Sign Address is \"Z00\" ,the sign can't receive the message with  address such as \"ABC\"", this));
  notes->addWidget(Note("While set the message address to \"Z00\", all sign  can receive this message!", this));

  auto* left = new QVBoxLayout;
  left->addWidget(DefaultPortBox);
  left->addWidget(DateTimeBox);
  left->addWidget(TestBox);
  left->addLayout(notes);
  auto* right = new QVBoxLayout;
  right->addWidget(OperateBox);
  right->addLayout(memory);
  right->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  // The right column takes all the spare width.
  columns->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  OkButton = buttons.ok;
  CancelButton = buttons.cancel;
  // Must come after OkButton and CancelButton are set from the button row, or their captions would
  // hold null controls.
  ListCaptions();

  // The selected port's tool tip follows that item's tool-tip data, so hovering the closed list
  // shows where the chosen port leads.
  connect(DefaultPortList, &QComboBox::currentIndexChanged, this,
          [this] { DefaultPortList->setToolTip(DefaultPortList->currentData(Qt::ToolTipRole).toString()); });
  connect(OkButton, &QPushButton::clicked, this, &TCommuSetup::OkClick);
  connect(CancelButton, &QPushButton::clicked, this, &TCommuSetup::CancelClick);
  connect(SendDate, &QPushButton::clicked, this, &TCommuSetup::SendDateClick);
  connect(SendID, &QPushButton::clicked, this, &TCommuSetup::SendIDClick);
  connect(ClearMemoryButton, &QPushButton::clicked, this, &TCommuSetup::ClearMemoryClick);
}

void TCommuSetup::BuildOperateBox() {
  OperateBox = new QGroupBox(this);
  TargetIdLabel = new QLabel(OperateBox);
  // Both addresses start as Z00, the broadcast address the notes describe.
  EditTarget = new QLineEdit("Z00", OperateBox);
  NewIdLabel = new QLabel(OperateBox);
  NewIdEdit = new QLineEdit("Z00", OperateBox);
  SendDate = new QPushButton(OperateBox);
  SendID = new QPushButton(OperateBox);
  ClearMemoryButton = new QPushButton(OperateBox);
  WarningFirstLine = new QLabel(OperateBox);
  WarningSecondLine = new QLabel(OperateBox);
  // Both warning lines are drawn in red.
  for (QLabel* warning : {WarningFirstLine, WarningSecondLine}) warning->setStyleSheet("color: red;");
  auto* operate = new QGridLayout(OperateBox);
  operate->addWidget(TargetIdLabel, 0, 0);
  operate->addWidget(EditTarget, 0, 1);
  operate->addWidget(SendDate, 0, 2);
  operate->addWidget(NewIdLabel, 1, 0);
  operate->addWidget(NewIdEdit, 1, 1);
  operate->addWidget(SendID, 1, 2);
  operate->addWidget(ClearMemoryButton, 2, 2);
  // Each warning line spans all three columns of the grid.
  operate->addWidget(WarningFirstLine, 3, 0, 1, 3);
  operate->addWidget(WarningSecondLine, 4, 0, 1, 3);
}

// Shown as the design has them, and disabled: this version does not test or read a sign's memory.
QHBoxLayout* TCommuSetup::BuildTestAndMemory() {
  TestBox = new QGroupBox(this);
  TestIdEdit = new QLineEdit("ABC", TestBox);
  TestButton = new QPushButton(TestBox);
  auto* test = new QHBoxLayout(TestBox);
  test->addWidget(TestIdEdit);
  test->addWidget(TestButton);
  TestBox->setEnabled(false);
  GetMemoryButton = new QPushButton(this);
  FreeMemoryLabel = new QLabel("Free Memory :", this);
  FreeMemoryBar = new QProgressBar(this);
  FreeMemoryBar->setTextVisible(false);
  FreeMemoryPercent = new QLabel("0%", this);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{GetMemoryButton, FreeMemoryLabel, FreeMemoryBar, FreeMemoryPercent}) {
    widget->setEnabled(false);
  }
  auto* memory = new QHBoxLayout;
  memory->addWidget(GetMemoryButton);
  memory->addWidget(FreeMemoryLabel);
  memory->addWidget(FreeMemoryBar, 1);
  memory->addWidget(FreeMemoryPercent);
  return memory;
}

void TCommuSetup::ListCaptions() {
  AddCaptions({
      {DefaultPortBox, {" Default commu. port select ", " 默认通讯端口设置 "}},
      {OperateBox, {" System Operate ", " 系统操作 "}},
      {DateTimeBox, {" Date Time ", " 日期与时间 "}},
      {TestBox, {"Commu. test by ID.", " 通讯ID号进行通讯测试 "}},
      {TestButton, {"&Test", " 测试&T "}},
      {TargetIdLabel, {"Taget ID.", "目标ID"}},
      {NewIdLabel, {"New ID.", "新的ID"}},
      {WarningFirstLine, {"Warning: When target ID. is Z00 , All signs", "警告：当目标ID号为Z00时，"}},
      {WarningSecondLine, {"can receive same data !!!", "所有站点都能收！"}},
      {SendDate, {"Replace Date Time", "发送时间与日期"}},
      {SendID, {"Replace new  ID.", "发送ID"}},
      {ClearMemoryButton, {"Clear Memory", "消除内存"}},
      {GetMemoryButton, {"Get memory", "取得内存"}},
      {OkButton, {"OK", " 确定"}},
      {CancelButton, {"Cancel", " 取消"}},
  });
}

// Every close passes through done, whether from OK, Cancel or the window's own close, so the clock
// stops before the dialog finishes.
void TCommuSetup::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TCommuSetup::FormShow() {
  const std::int32_t port = store_.DefaultPort();
  // A stored port outside the list's range leaves nothing selected, and OkClick then saves
  // nothing; e.g. a stored 5 with four items gives index -1.
  DefaultPortList->setCurrentIndex(port >= 0 && port < DefaultPortList->count() ? port : -1);
  ShowComPortTargets(*DefaultPortList, homeFolder_);
  // Ticks once straight away so the label is filled before the timer's first second.
  ClockTick();
  ClockTimer->start();
}

void TCommuSetup::FormClose() { ClockTimer->stop(); }

void TCommuSetup::ClockTick() {
  // clock_ is LocalCalendarTime unless SetClock replaced it, e.g. with a fixed time.
  const CalendarTime now = clock_();
  const QLocale locale = QLocale::system();
  // The date uses the system locale's short form; the time is always 24-hour with seconds.
  const QString date = locale.toString(QDate(now.year, now.month, now.day), QLocale::ShortFormat);
  const QString time = QTime(now.hour, now.minute, now.second).toString("HH:mm:ss");
  ClockLabel->setText(QStringOf(ClockLabelText(date.toStdString(), time.toStdString(), now.weekday)));
}

void TCommuSetup::OkClick() {
  // Saves the port only when one is selected and the store accepts it, and marks the store changed
  // only then; the dialog closes as accepted either way.
  if (DefaultPortList->currentIndex() >= 0 && store_.SetDefaultPort(DefaultPortList->currentIndex()).Ok())
    markChanged_();
  accept();
}

void TCommuSetup::CancelClick() { reject(); }

void TCommuSetup::SendDateClick() { Run(LedCommand::ReplaceDateTime); }
void TCommuSetup::SendIDClick() { Run(LedCommand::ReplaceNewId); }
void TCommuSetup::ClearMemoryClick() { Run(LedCommand::ClearMemory); }

void TCommuSetup::Run(LedCommand command) {
  const int language = store_.Language();
  // Addresses are taken as typed; a character the store's code page cannot hold cannot be sent.
  const auto target = StoreBytesOf(EditTarget->text(), language);
  // The new address is read only by the command that sends it.
  const auto newId = command == LedCommand::ReplaceNewId ? StoreBytesOf(NewIdEdit->text(), language)
                                                         : Result<std::string>(std::string());
  // When both conversions fail, the target's reason is the one shown, and nothing is sent.
  if (!target || !newId) {
    prompt_.Warn(!target ? target.Reason() : newId.Reason());
    return;
  }
  // Every step must pass: a Refuse step warns and stops, any other step is a question and a No
  // stops; only after the last step is anything sent.
  for (const LedStep& step : LedSteps(command, *target, *newId)) {
    if (step.kind == LedStep::Kind::Refuse) {
      prompt_.Warn(step.text);
      return;
    }
    if (!prompt_.Confirm(step.text)) return;
  }
  // The list index plus kFirstComPort, so the first item is the first COM port.
  const int port = DefaultPortList->currentIndex() + kFirstComPort;
  // The commands take the clock's time at this point, after every question is answered, so Replace
  // Date Time sends the moment of the last answer.
  const WriteResult written = WriteCommands(port_, port, LedCommands(command, *target, *newId, clock_()));
  // Only a run that did not complete reports back; a completed one shows nothing.
  if (written.outcome != RunOutcome::Completed) prompt_.Show(written.Message());
}
