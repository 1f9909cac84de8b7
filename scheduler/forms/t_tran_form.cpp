// The transmit dialog's controls and handlers over the Qt-free transmission.
#include "scheduler/forms/t_tran_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

#include "history/site_state.h"
#include "history/transmission_recorder.h"
#include "protocol/com_ports.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/parallel_transmission.h"
#include "scheduler/transmit/site_transmission.h"
#include "scheduler/transmit/transmit_check.h"
#include "scheduler/transmit/unsent_run.h"
#include "ui/busy_scope.h"
#include "ui/dialog_layout.h"
#include "ui/progress_bar.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"

namespace {

struct Captions {
  const char* dialog;
  const char* option;
  const char* sendTime;
  const char* group;
  const char* site;
  const char* progress;
  const char* monitor;
  const char* send;
  const char* cancel;
  const char* parallel;
  const char* parallelTip;
  const char* onlyChanged;
  const char* onlyChangedTip;
  const char* nameSeparator;
  const char* nothingSelected;
};
constexpr Captions kEnglish{"Transmit...",
                            "Transmit Option",
                            "Send time to all sign every time .",
                            "Current Group",
                            "Current Site",
                            "Progress:",
                            "Communication Monitor:",
                            "Send",
                            "Cancel",
                            "Send ports in parallel",
                            "With Current Group: the sites of different ports are sent at the same time, those of one "
                            "port one after the other.",
                            "Only sites that failed, changed or were never sent",
                            "With Current Group: the sites whose last transmission took everything and that would be "
                            "sent the same now are left out.",
                            ": ",
                            "(none)"};
constexpr Captions kSimplifiedChinese{" 通讯...",
                                      " 通讯选择 ",
                                      " 发送时间 ",
                                      " 当前组 ",
                                      " 当前站点 ",
                                      "通讯进程 ",
                                      "通讯监视窗 ",
                                      " 发送 ",
                                      " 取消 ",
                                      " 各端口并行发送 ",
                                      "当前组：不同端口的站点同时发送，同一端口的站点依次发送。",
                                      " 只发送失败、已更改或从未发送的站点 ",
                                      "当前组：上次发送全部成功且内容未更改的站点不再发送。",
                                      "：",
                                      "（无）"};

const Captions& CaptionsOf(int language) { return language == 1 ? kSimplifiedChinese : kEnglish; }

constexpr const char* kCheckCaption = "Check before sending";
constexpr const char* kNothingSendable = "Nothing can be sent.";
constexpr const char* kCancelledCheck = "Nothing sent: cancelled after the check.";

}  // namespace

TTranForm::TTranForm(const SiteStore& store, SerialPort& port, std::function<std::unique_ptr<SerialPort>()> portFactory,
                     Prompt& prompt, std::filesystem::path homeFolder, FingerprintCache& fingerprints,
                     TransmitSelection selection, QWidget* parent)
    : QDialog(parent),
      store_(store),
      port_(port),
      portFactory_(std::move(portFactory)),
      prompt_(prompt),
      homeFolder_(std::move(homeFolder)),
      fingerprints_(fingerprints),
      selection_(std::move(selection)) {
  MakeToolDialog(*this, kEnglish.dialog);
  GroupBox1 = new QGroupBox(this);
  CurrGrp = new QRadioButton(GroupBox1);
  CurrSite = new QRadioButton(GroupBox1);
  CurrSite->setChecked(true);
  CheckBox1 = new QCheckBox(this);
  CheckBox1->setChecked(true);
  // Our own choice, beside the design's: sites on different ports are sent at the same time.
  CheckBox2 = new QCheckBox(this);
  // Resending what the history says a group's signs lack.
  OnlyChangedCheckBox = new QCheckBox(this);
  OnlyChangedCheckBox->setEnabled(false);
  SelectionLabel = new QLabel(this);
  auto* options = new QVBoxLayout(GroupBox1);
  options->addWidget(CurrGrp);
  options->addWidget(CurrSite);
  btSend = new QPushButton(this);
  btCancel = new QPushButton(this);
  Label2 = new QLabel(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Memo1->setMinimumSize(Memo1->fontMetrics().horizontalAdvance(QString(44, QChar('M'))), 260);
  Button1 = new QPushButton("&Clear", this);
  Label3 = new QLabel(this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  Label1 = new QLabel(this);
  for (QPushButton* button : {btSend, btCancel, Button1}) button->setAutoDefault(false);

  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(GroupBox1);
  left->addWidget(SelectionLabel);
  left->addWidget(CheckBox1);
  left->addWidget(CheckBox2);
  left->addWidget(OnlyChangedCheckBox);
  top->addLayout(left, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btSend);
  buttons->addWidget(btCancel);
  buttons->addStretch();
  top->addLayout(buttons);
  auto* progress = new QHBoxLayout;
  progress->addWidget(Label3);
  progress->addWidget(ProgressBar1, 1);
  auto* monitorHead = new QHBoxLayout;
  monitorHead->addWidget(Label2, 1);
  monitorHead->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(progress);
  layout->addWidget(Label1);
  layout->addLayout(monitorHead);
  layout->addWidget(Memo1, 1);
  ApplyCaptions(0);

  connect(btSend, &QPushButton::clicked, this, &TTranForm::btSendClick);
  connect(btCancel, &QPushButton::clicked, this, &TTranForm::btCancelClick);
  connect(Button1, &QPushButton::clicked, this, &TTranForm::Button1Click);
  connect(CurrGrp, &QRadioButton::toggled, this, &TTranForm::ShowSelection);
  connect(CurrGrp, &QRadioButton::toggled, OnlyChangedCheckBox, &QCheckBox::setEnabled);
}

void TTranForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TTranForm::FormShow() {
  ApplyCaptions(store_.Language());
  ShowSelection();
}

void TTranForm::ShowSelection() {
  const Captions& c = CaptionsOf(store_.Language());
  const bool group = CurrGrp->isChecked();
  const int index = group ? selection_.group() : selection_.site();
  const bool known = group ? index >= 0 && index < store_.GroupCount() : index >= 0 && index < store_.SiteCount();
  const std::string name = !known  ? c.nothingSelected
                           : group ? StoreTextToUtf8(store_.GroupName(index), store_.Language())
                                   : StoreTextToUtf8(store_.SiteName(index), store_.Language());
  SelectionLabel->setText(QStringOf(group ? c.group : c.site).trimmed() + QStringOf(c.nameSeparator) + QStringOf(name));
}

void TTranForm::ChooseOnlyChanged() {
  CurrGrp->setChecked(true);
  OnlyChangedCheckBox->setChecked(true);
}

void TTranForm::ApplyCaptions(int language) {
  const Captions& c = CaptionsOf(language);
  setWindowTitle(QStringOf(c.dialog));
  GroupBox1->setTitle(QStringOf(c.option));
  CheckBox1->setText(QStringOf(c.sendTime));
  CurrGrp->setText(QStringOf(c.group));
  CurrSite->setText(QStringOf(c.site));
  Label3->setText(QStringOf(c.progress));
  Label2->setText(QStringOf(c.monitor));
  btSend->setText(QStringOf(c.send));
  btCancel->setText(QStringOf(c.cancel));
  CheckBox2->setText(QStringOf(c.parallel));
  CheckBox2->setToolTip(QStringOf(c.parallelTip));
  OnlyChangedCheckBox->setText(QStringOf(c.onlyChanged));
  OnlyChangedCheckBox->setToolTip(QStringOf(c.onlyChangedTip));
}

bool TTranForm::CheckBeforeSending(TransmitRequest& request, TransmitObserver& recorder) {
  const ComPortsFile comPorts = LoadComPorts(homeFolder_);
  request.destinations = ComPortsFileDestinations(comPorts);
  const TransmitCheck check = CheckTransmission(store_, request, comPorts);
  if (check.problems.empty()) return true;
  std::string text;
  for (const std::string& line : check.Lines()) {
    MonitorLine(line);
    text += line + "\n";
  }
  KeepBackBlocked(check, request);
  // A run that ends here is recorded too: its sites were not sent, and the history says why.
  if (!check.Sendable()) {
    EndUnsentRun(store_, request, recorder, kCancelledAfterCheck, kNothingSendable);
    prompt_.Message(kCheckCaption, text + "\n" + kNothingSendable, PromptButtons::Ok, PromptIcon::Warning);
    return false;
  }
  text += check.Blocks() ? "\nSend: the other sites are sent, these are skipped. Cancel: nothing is sent."
                         : "\nSend: everything is sent as it is. Cancel: nothing is sent.";
  if (prompt_.Message(kCheckCaption, text, PromptButtons::SendCancel, PromptIcon::Warning) != PromptAnswer::Send) {
    MonitorLine(kCancelledCheck);
    EndUnsentRun(store_, request, recorder, kCancelledAfterCheck, kCancelledCheck);
    return false;
  }
  return true;
}

void TTranForm::btSendClick() {
  if (busy_) return;
  const BusyScope busy(busy_);
  stopRequested_ = false;
  // During the run only Cancel (which stops it) and Clear take clicks; the run lets them through.
  const auto enableChoices = [this](bool enabled) {
    for (QWidget* choice : std::initializer_list<QWidget*>{btSend, GroupBox1, CheckBox1, CheckBox2}) {
      choice->setEnabled(enabled);
    }
    OnlyChangedCheckBox->setEnabled(enabled && CurrGrp->isChecked());
  };
  enableChoices(false);
  TransmitRequest request;
  request.scope = CurrGrp->isChecked() ? TransmitRequest::Scope::CurrentGroup : TransmitRequest::Scope::CurrentSite;
  request.group = selection_.group();
  request.site = selection_.site();
  request.sendTime = CheckBox1->isChecked();
  request.time = clock_();
  request.homeFolder = homeFolder_;
  request.fingerprints = &fingerprints_;
  portPercents_.clear();
  LeaveOutUpToDate(request);
  const bool parallel = request.scope == TransmitRequest::Scope::CurrentGroup && CheckBox2->isChecked() && portFactory_;
  TransmissionRecorder recorder(*this, homeFolder_,
                                RunStartOf(store_, request, kProgramPanelScheduler, parallel, SystemSeconds()));
  if (CheckBeforeSending(request, recorder)) {
    const TransmitOutcome outcome = parallel ? RunParallelTransmission(portFactory_, store_, request, recorder, timing_)
                                             : RunTransmission(port_, store_, request, recorder, timing_);
    // A run that sent everything ends full, never at the last byte's position.
    if (outcome.everythingAccepted && outcome.sitesSent > 0) ProgressBar1->setValue(ProgressBar1->maximum());
  }
  enableChoices(true);
  btCancel->setEnabled(true);
}

void TTranForm::LeaveOutUpToDate(TransmitRequest& request) {
  if (request.scope != TransmitRequest::Scope::CurrentGroup || !OnlyChangedCheckBox->isChecked()) return;
  std::string notice;
  request.upToDateSites = UpToDateMembers(store_, request.group, homeFolder_, fingerprints_, notice);
  // Without a readable history every site is sent; the monitor says why.
  if (!notice.empty()) MonitorLine(notice);
}

void TTranForm::btCancelClick() { reject(); }

void TTranForm::reject() {
  if (!busy_) {
    QDialog::reject();
    return;
  }
  if (stopRequested_) return;
  stopRequested_ = true;
  btCancel->setEnabled(false);
  MonitorLine("Cancel: the transmission stops after the current block's answer.");
}

void TTranForm::Button1Click() { Memo1->clear(); }

void TTranForm::MonitorLine(std::string_view line) { Memo1->appendPlainText(QStringOf(line)); }

void TTranForm::Progress(std::size_t position, std::size_t maximum) { ShowProgress(*ProgressBar1, position, maximum); }

void TTranForm::ShowMessage(std::string_view text) { prompt_.Show(std::string(text)); }

// Clicks reach the dialog during a run, so that Cancel can stop it; the controls that would start or
// change a run are disabled meanwhile, and the dialog is modal.
void TTranForm::Pump() { QCoreApplication::processEvents(); }

void TTranForm::FileName(std::string_view name) { Label1->setText(QStringOf(name)); }

void TTranForm::SiteReached(int position) {
  if (selection_.selectSite) selection_.selectSite(position);
  Pump();
}

void TTranForm::Pause(int milliseconds) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < milliseconds) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(20, milliseconds - waited.elapsed())));
  }
}

void TTranForm::PortProgress(int port, std::size_t position, std::size_t maximum) {
  portPercents_[port] = maximum > 0 ? static_cast<int>(std::min<std::size_t>(100, (position + 1) * 100 / maximum)) : 0;
  QString text;
  for (const auto& [number, percent] : portPercents_) text += QString("COM%1 %2%   ").arg(number).arg(percent);
  Label1->setText(text.trimmed());
}
