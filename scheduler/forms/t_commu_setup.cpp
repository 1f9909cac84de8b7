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
#include <QShowEvent>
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

constexpr int kClockTickMs = 1000;

struct Captions {
  const char* portGroup;
  const char* operateGroup;
  const char* dateGroup;
  const char* testGroup;
  const char* test;
  const char* ok;
  const char* cancel;
  const char* target;
  const char* newId;
  const char* warning1;
  const char* warning2;
  const char* sendDate;
  const char* sendId;
  const char* clear;
  const char* getMemory;
};
constexpr Captions kEnglish{" Default commu. port select ",
                            " System Operate ",
                            " Date Time ",
                            "Commu. test by ID.",
                            "&Test",
                            "OK",
                            "Cancel",
                            "Taget ID.",
                            "New ID.",
                            "Warning: When target ID. is Z00 , All signs",
                            "can receive same data !!!",
                            "Replace Date Time",
                            "Replace new  ID.",
                            "Clear Memory",
                            "Get memory"};
constexpr Captions kSimplifiedChinese{" 默认通讯端口设置 ",
                                      " 系统操作 ",
                                      " 日期与时间 ",
                                      " 通讯ID号进行通讯测试 ",
                                      " 测试&T ",
                                      " 确定",
                                      " 取消",
                                      "目标ID",
                                      "新的ID",
                                      "警告：当目标ID号为Z00时，",
                                      "所有站点都能收！",
                                      "发送时间与日期",
                                      "发送ID",
                                      "消除内存",
                                      "取得内存"};

QLabel* Note(const char* text, QWidget* parent) {
  auto* label = new QLabel(QStringOf(text), parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TCommuSetup::TCommuSetup(SiteStore& store, SerialPort& port, Prompt& prompt, std::filesystem::path homeFolder,
                         std::function<void()> markChanged, QWidget* parent)
    : QDialog(parent),
      store_(store),
      port_(port),
      prompt_(prompt),
      homeFolder_(std::move(homeFolder)),
      markChanged_(std::move(markChanged)) {
  MakeToolDialog(*this, "Communication Setup & Led Panel Scheduler ");
  GroupBox1 = new QGroupBox(this);
  ComboBox1 = new QComboBox(GroupBox1);
  ComboBox1->addItems({"COM 1", "COM 2", "COM 3", "COM 4"});
  (new QVBoxLayout(GroupBox1))->addWidget(ComboBox1);

  GroupBox2 = new QGroupBox(this);
  Label1 = new QLabel(GroupBox2);
  EditTarget = new QLineEdit("Z00", GroupBox2);
  Label2 = new QLabel(GroupBox2);
  Edit2 = new QLineEdit("Z00", GroupBox2);
  SendDate = new QPushButton(GroupBox2);
  SendID = new QPushButton(GroupBox2);
  Button4 = new QPushButton(GroupBox2);
  Label7 = new QLabel(GroupBox2);
  Label8 = new QLabel(GroupBox2);
  for (QLabel* warning : {Label7, Label8}) warning->setStyleSheet("color: red;");
  auto* operate = new QGridLayout(GroupBox2);
  operate->addWidget(Label1, 0, 0);
  operate->addWidget(EditTarget, 0, 1);
  operate->addWidget(SendDate, 0, 2);
  operate->addWidget(Label2, 1, 0);
  operate->addWidget(Edit2, 1, 1);
  operate->addWidget(SendID, 1, 2);
  operate->addWidget(Button4, 2, 2);
  operate->addWidget(Label7, 3, 0, 1, 3);
  operate->addWidget(Label8, 4, 0, 1, 3);

  GroupBox3 = new QGroupBox(this);
  TimeLabel1 = new QLabel(GroupBox3);
  TimeLabel1->setMinimumWidth(TimeLabel1->fontMetrics().horizontalAdvance(QString(30, QChar('0'))));
  (new QVBoxLayout(GroupBox3))->addWidget(TimeLabel1);
  Timer1 = new QTimer(this);
  Timer1->setInterval(kClockTickMs);
  connect(Timer1, &QTimer::timeout, this, &TCommuSetup::Timer1Timer);

  // Shown as the design has them, and disabled: this version does not test or read a sign's memory.
  GroupBox4 = new QGroupBox(this);
  Edit3 = new QLineEdit("ABC", GroupBox4);
  Button3 = new QPushButton(GroupBox4);
  auto* test = new QHBoxLayout(GroupBox4);
  test->addWidget(Edit3);
  test->addWidget(Button3);
  GroupBox4->setEnabled(false);
  Button5 = new QPushButton(this);
  Label5 = new QLabel("Free Memory :", this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  Label6 = new QLabel("0%", this);
  for (QWidget* widget : std::initializer_list<QWidget*>{Button5, Label5, ProgressBar1, Label6}) {
    widget->setEnabled(false);
  }
  auto* memory = new QHBoxLayout;
  memory->addWidget(Button5);
  memory->addWidget(Label5);
  memory->addWidget(ProgressBar1, 1);
  memory->addWidget(Label6);

  auto* notes = new QVBoxLayout;
  notes->addWidget(
      Note("About ID.  : Z00 is broadcast address for  all sign!  and  \"A01\",\"BFF\",\"Z05\" ... are "
           "address for single  sign",
           this));
  notes->addWidget(
      Note("While Sign Address is \"Z00\" ,the sign can't receive the message with  address such as \"ABC\"", this));
  notes->addWidget(Note("While set the message address to \"Z00\", all sign  can receive this message!", this));

  auto* left = new QVBoxLayout;
  left->addWidget(GroupBox1);
  left->addWidget(GroupBox3);
  left->addWidget(GroupBox4);
  left->addLayout(notes);
  auto* right = new QVBoxLayout;
  right->addWidget(GroupBox2);
  right->addLayout(memory);
  right->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  Button1 = buttons.ok;
  Button2 = buttons.cancel;
  ApplyCaptions(0);

  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this] { ComboBox1->setToolTip(ComboBox1->currentData(Qt::ToolTipRole).toString()); });
  connect(Button1, &QPushButton::clicked, this, &TCommuSetup::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TCommuSetup::Button2Click);
  connect(SendDate, &QPushButton::clicked, this, &TCommuSetup::SendDateClick);
  connect(SendID, &QPushButton::clicked, this, &TCommuSetup::SendIDClick);
  connect(Button4, &QPushButton::clicked, this, &TCommuSetup::Button4Click);
}

void TCommuSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TCommuSetup::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TCommuSetup::FormShow() {
  const std::int32_t port = store_.DefaultPort();
  ComboBox1->setCurrentIndex(port >= 0 && port < ComboBox1->count() ? port : -1);
  ShowComPortTargets(*ComboBox1, homeFolder_);
  ApplyCaptions(store_.Language());
  Timer1Timer();
  Timer1->start();
}

void TCommuSetup::FormClose() { Timer1->stop(); }

void TCommuSetup::ApplyCaptions(int language) {
  const Captions& c = language == 1 ? kSimplifiedChinese : kEnglish;
  GroupBox1->setTitle(QStringOf(c.portGroup));
  GroupBox2->setTitle(QStringOf(c.operateGroup));
  GroupBox3->setTitle(QStringOf(c.dateGroup));
  GroupBox4->setTitle(QStringOf(c.testGroup));
  Button3->setText(QStringOf(c.test));
  Label1->setText(QStringOf(c.target));
  Label2->setText(QStringOf(c.newId));
  Label7->setText(QStringOf(c.warning1));
  Label8->setText(QStringOf(c.warning2));
  SendDate->setText(QStringOf(c.sendDate));
  SendID->setText(QStringOf(c.sendId));
  Button4->setText(QStringOf(c.clear));
  Button5->setText(QStringOf(c.getMemory));
  Button1->setText(QStringOf(c.ok));
  Button2->setText(QStringOf(c.cancel));
}

void TCommuSetup::Timer1Timer() {
  const CalendarTime now = clock_();
  const QLocale locale = QLocale::system();
  const QString date = locale.toString(QDate(now.year, now.month, now.day), QLocale::ShortFormat);
  const QString time = QTime(now.hour, now.minute, now.second).toString("HH:mm:ss");
  TimeLabel1->setText(QStringOf(ClockLabelText(date.toStdString(), time.toStdString(), now.weekday)));
}

void TCommuSetup::Button1Click() {
  if (ComboBox1->currentIndex() >= 0 && store_.SetDefaultPort(ComboBox1->currentIndex()).Ok()) markChanged_();
  accept();
}

void TCommuSetup::Button2Click() { reject(); }

void TCommuSetup::SendDateClick() { Run(LedCommand::ReplaceDateTime); }
void TCommuSetup::SendIDClick() { Run(LedCommand::ReplaceNewId); }
void TCommuSetup::Button4Click() { Run(LedCommand::ClearMemory); }

void TCommuSetup::Run(LedCommand command) {
  const int language = store_.Language();
  // Addresses are taken as typed; a character the store's code page cannot hold cannot be sent.
  const auto target = StoreBytesOf(EditTarget->text(), language);
  // The new address is read only by the command that sends it.
  const auto newId =
      command == LedCommand::ReplaceNewId ? StoreBytesOf(Edit2->text(), language) : Result<std::string>(std::string());
  if (!target || !newId) {
    prompt_.Warn(!target ? target.Reason() : newId.Reason());
    return;
  }
  for (const LedStep& step : LedSteps(command, *target, *newId)) {
    if (step.kind == LedStep::Kind::Refuse) {
      prompt_.Warn(step.text);
      return;
    }
    if (!prompt_.Confirm(step.text)) return;
  }
  const int port = ComboBox1->currentIndex() + kFirstComPort;
  const WriteResult written = WriteCommands(port_, port, LedCommands(command, *target, *newId, clock_()));
  if (written.outcome != RunOutcome::Completed) prompt_.Show(written.Message());
}
