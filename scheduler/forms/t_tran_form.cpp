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

// These texts are shared by the radio captions and the selection label, so both read alike; the
// label trims the Chinese spacing.
constexpr DialogText kCurrentGroup{"Current Group", " 当前组 "};
constexpr DialogText kCurrentSite{"Current Site", " 当前站点 "};
constexpr DialogText kNameSeparator{": ", "："};
constexpr DialogText kNothingSelected{"(none)", "（无）"};

// The caption of the check's prompts, and the two endings that are shown and also recorded as the
// reason when a run stops at the check.
constexpr const char* kCheckCaption = "Check before sending";
constexpr const char* kNothingSendable = "Nothing can be sent.";
constexpr const char* kCancelledCheck = "Nothing sent: cancelled after the check.";

}  // namespace

// port serves a run that sends one site after another; portFactory supplies ports for a parallel
// run, and an empty factory rules parallel out.
TTranForm::TTranForm(const SiteStore& store, SerialPort& port, std::function<std::unique_ptr<SerialPort>()> portFactory,
                     Prompt& prompt, std::filesystem::path homeFolder, FingerprintCache& fingerprints,
                     TransmitSelection selection, QWidget* parent)
    : SchedulerDialog(store, parent),
      store_(store),
      port_(port),
      portFactory_(std::move(portFactory)),
      prompt_(prompt),
      homeFolder_(std::move(homeFolder)),
      fingerprints_(fingerprints),
      selection_(std::move(selection)) {
  MakeToolDialog(*this, "Transmit...");
  CreateControls();
  ArrangeControls();
  ListCaptions();
  connect(btSend, &QPushButton::clicked, this, &TTranForm::btSendClick);
  connect(btCancel, &QPushButton::clicked, this, &TTranForm::btCancelClick);
  connect(ClearButton, &QPushButton::clicked, this, &TTranForm::ClearClick);
  // Switching scope refreshes the selection label and enables the only-changed box just for
  // Current Group, matching its start state: disabled, with Current Site checked.
  connect(CurrGrp, &QRadioButton::toggled, this, &TTranForm::ShowSelection);
  connect(CurrGrp, &QRadioButton::toggled, OnlyChangedCheckBox, &QCheckBox::setEnabled);
}

void TTranForm::CreateControls() {
  ScopeBox = new QGroupBox(this);
  CurrGrp = new QRadioButton(ScopeBox);
  CurrSite = new QRadioButton(ScopeBox);
  CurrSite->setChecked(true);
  SendTimeCheckBox = new QCheckBox(this);
  SendTimeCheckBox->setChecked(true);
  // Our own choice, beside the design's: sites on different ports are sent at the same time.
  ParallelCheckBox = new QCheckBox(this);
  // Resending what the history says a group's signs lack.
  OnlyChangedCheckBox = new QCheckBox(this);
  OnlyChangedCheckBox->setEnabled(false);
  SelectionLabel = new QLabel(this);
  btSend = new QPushButton(this);
  btCancel = new QPushButton(this);
  MonitorLabel = new QLabel(this);
  MonitorText = new QPlainTextEdit(this);
  MonitorText->setReadOnly(true);
  MonitorText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Room for 44 wide characters of the fixed-pitch font and at least 260 pixels of height.
  MonitorText->setMinimumSize(MonitorText->fontMetrics().horizontalAdvance(QString(44, QChar('M'))), 260);
  ClearButton = new QPushButton("&Clear", this);
  ProgressLabel = new QLabel(this);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setTextVisible(false);
  FileLabel = new QLabel(this);
  // None of the buttons is auto-default, so pressing Enter does not press Send.
  for (QPushButton* button : {btSend, btCancel, ClearButton}) button->setAutoDefault(false);
}

void TTranForm::ArrangeControls() {
  auto* options = new QVBoxLayout(ScopeBox);
  options->addWidget(CurrGrp);
  options->addWidget(CurrSite);
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(ScopeBox);
  left->addWidget(SelectionLabel);
  left->addWidget(SendTimeCheckBox);
  left->addWidget(ParallelCheckBox);
  left->addWidget(OnlyChangedCheckBox);
  top->addLayout(left, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btSend);
  buttons->addWidget(btCancel);
  buttons->addStretch();
  top->addLayout(buttons);
  auto* progress = new QHBoxLayout;
  progress->addWidget(ProgressLabel);
  progress->addWidget(ProgressBar, 1);
  auto* monitorHead = new QHBoxLayout;
  monitorHead->addWidget(MonitorLabel, 1);
  monitorHead->addWidget(ClearButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(progress);
  layout->addWidget(FileLabel);
  layout->addLayout(monitorHead);
  layout->addWidget(MonitorText, 1);
}

void TTranForm::ListCaptions() {
  AddCaptions({
      {this, {"Transmit...", " 通讯..."}},
      {ScopeBox, {"Transmit Option", " 通讯选择 "}},
      {SendTimeCheckBox, {"Send time to all sign every time .", " 发送时间 "}},
      {CurrGrp, kCurrentGroup},
      {CurrSite, kCurrentSite},
      {ProgressLabel, {"Progress:", "通讯进程 "}},
      {MonitorLabel, {"Communication Monitor:", "通讯监视窗 "}},
      {btSend, {"Send", " 发送 "}},
      {btCancel, {"Cancel", " 取消 "}},
      {ParallelCheckBox, {"Send ports in parallel", " 各端口并行发送 "}},
      {ParallelCheckBox,
       {"With Current Group: the sites of different ports are sent at the same time, those of one port one after the "
        "other.",
        "当前组：不同端口的站点同时发送，同一端口的站点依次发送。"},
       CaptionPart::ToolTip},
      {OnlyChangedCheckBox,
       {"Only sites that failed, changed or were never sent", " 只发送失败、已更改或从未发送的站点 "}},
      {OnlyChangedCheckBox,
       {"With Current Group: the sites whose last transmission took everything and that would be sent the same now "
        "are left out.",
        "当前组：上次发送全部成功且内容未更改的站点不再发送。"},
       CaptionPart::ToolTip},
  });
}

void TTranForm::FormShow() { ShowSelection(); }

// The index is checked against the store's counts; one out of range, such as -1 for no selection,
// shows "(none)" instead of a name.
void TTranForm::ShowSelection() {
  const int language = store_.Language();
  const bool group = CurrGrp->isChecked();
  const int index = group ? selection_.group() : selection_.site();
  const bool known = group ? index >= 0 && index < store_.GroupCount() : index >= 0 && index < store_.SiteCount();
  const std::string name = !known  ? kNothingSelected.In(language)
                           : group ? StoreTextToUtf8(store_.GroupName(index), language)
                                   : StoreTextToUtf8(store_.SiteName(index), language);
  SelectionLabel->setText(QStringOf((group ? kCurrentGroup : kCurrentSite).In(language)).trimmed() +
                          QStringOf(kNameSeparator.In(language)) + QStringOf(name));
}

// Checking the group first fires toggled, which enables the only-changed box before it is ticked.
void TTranForm::ChooseOnlyChanged() {
  CurrGrp->setChecked(true);
  OnlyChangedCheckBox->setChecked(true);
}

// Returns true to send; with no problems the request goes on unasked, otherwise the problems go to
// the monitor, blocked sites are taken out of the request, and the user is warned or asked.
bool TTranForm::CheckBeforeSending(TransmitRequest& request, TransmitObserver& recorder) {
  const ComPortsFile comPorts = LoadComPorts(homeFolder_);
  // Destinations are set before the check and stay in the request for the run itself.
  request.destinations = ComPortsFileDestinations(comPorts);
  const TransmitCheck check = CheckTransmission(store_, request, comPorts);
  if (check.problems.empty()) return true;
  std::string text;
  for (const std::string& line : check.Lines()) {
    MonitorLine(line);
    text += line + "\n";
  }
  // Taken out before the question, so Send then sends only the remaining sites.
  KeepBackBlocked(check, request);
  // A run that ends here is recorded too: its sites were not sent, and the history says why.
  if (!check.Sendable()) {
    EndUnsentRun(store_, request, recorder, kCancelledAfterCheck, kNothingSendable);
    prompt_.Message(kCheckCaption, text + "\n" + kNothingSendable, PromptButtons::Ok, PromptIcon::Warning);
    return false;
  }
  text += check.Blocks() ? "\nSend: the other sites are sent, these are skipped. Cancel: nothing is sent."
                         : "\nSend: everything is sent as it is. Cancel: nothing is sent.";
  // Any answer but Send cancels, and the run is recorded as unsent.
  if (prompt_.Message(kCheckCaption, text, PromptButtons::SendCancel, PromptIcon::Warning) != PromptAnswer::Send) {
    MonitorLine(kCancelledCheck);
    EndUnsentRun(store_, request, recorder, kCancelledAfterCheck, kCancelledCheck);
    return false;
  }
  return true;
}

// Pump lets clicks in during a run, so a second Send click while busy_ is set is ignored; busy_ is
// held by BusyScope for this call and read by reject().
void TTranForm::btSendClick() {
  if (busy_) return;
  const BusyScope busy(busy_);
  // A stop asked for in an earlier run must not end this one.
  stopRequested_ = false;
  // During the run only Cancel (which stops it) and Clear take clicks; the run lets them through.
  const auto enableChoices = [this](bool enabled) {
    for (QWidget* choice : std::initializer_list<QWidget*>{btSend, ScopeBox, SendTimeCheckBox, ParallelCheckBox}) {
      choice->setEnabled(enabled);
    }
    // The only-changed box comes back enabled only with Current Group checked, as its toggled link
    // would leave it.
    OnlyChangedCheckBox->setEnabled(enabled && CurrGrp->isChecked());
  };
  enableChoices(false);
  TransmitRequest request;
  request.scope = CurrGrp->isChecked() ? TransmitRequest::Scope::CurrentGroup : TransmitRequest::Scope::CurrentSite;
  request.group = selection_.group();
  request.site = selection_.site();
  request.sendTime = SendTimeCheckBox->isChecked();
  // The send time is taken once from clock_, before the check and the run.
  request.time = clock_();
  request.homeFolder = homeFolder_;
  request.fingerprints = &fingerprints_;
  // The ports of the last run would otherwise stay in the per-port progress text.
  portPercents_.clear();
  // Up-to-date sites are set in the request before the check and the run receive it.
  LeaveOutUpToDate(request);
  // Parallel needs group scope, the ticked box and a non-empty factory; otherwise the single port
  // is used.
  const bool parallel =
      request.scope == TransmitRequest::Scope::CurrentGroup && ParallelCheckBox->isChecked() && portFactory_;
  // The recorder follows the whole run, including one that ends at the check.
  TransmissionRecorder recorder(*this, homeFolder_,
                                RunStartOf(store_, request, kProgramPanelScheduler, parallel, SystemSeconds()));
  if (CheckBeforeSending(request, recorder)) {
    const TransmitOutcome outcome = parallel ? RunParallelTransmission(portFactory_, store_, request, recorder, timing_)
                                             : RunTransmission(port_, store_, request, recorder, timing_);
    // A run that sent everything ends full, never at the last byte's position.
    if (outcome.everythingAccepted && outcome.sitesSent > 0) ProgressBar->setValue(ProgressBar->maximum());
  }
  enableChoices(true);
  // reject() disables Cancel when asked to stop, so it is enabled again for the next run.
  btCancel->setEnabled(true);
}

void TTranForm::LeaveOutUpToDate(TransmitRequest& request) {
  // Only Current Group with the box ticked marks sites; otherwise upToDateSites stays as the
  // request was built.
  if (request.scope != TransmitRequest::Scope::CurrentGroup || !OnlyChangedCheckBox->isChecked()) return;
  std::string notice;
  request.upToDateSites = UpToDateMembers(store_, request.group, homeFolder_, fingerprints_, notice);
  // Without a readable history every site is sent; the monitor says why.
  if (!notice.empty()) MonitorLine(notice);
}

void TTranForm::btCancelClick() { reject(); }

// Outside a run this closes the dialog as rejected; during one, the first Cancel or close only
// sets stopRequested_ and greys Cancel, and later ones do nothing until the run ends.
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

void TTranForm::ClearClick() { MonitorText->clear(); }

void TTranForm::MonitorLine(std::string_view line) { MonitorText->appendPlainText(QStringOf(line)); }

void TTranForm::Progress(std::size_t position, std::size_t maximum) { ShowProgress(*ProgressBar, position, maximum); }

void TTranForm::ShowMessage(std::string_view text) { prompt_.Show(std::string(text)); }

// Clicks reach the dialog during a run, so that Cancel can stop it; the controls that would start or
// change a run are disabled meanwhile, and the dialog is modal.
void TTranForm::Pump() { QCoreApplication::processEvents(); }

// Shows the name given by the run; PortProgress writes to the same label during a parallel run.
void TTranForm::FileName(std::string_view name) { FileLabel->setText(QStringOf(name)); }

// Lets the caller select the site being sent when it gave a selectSite callback, then pumps so the
// change is shown.
void TTranForm::SiteReached(int position) {
  if (selection_.selectSite) selection_.selectSite(position);
  Pump();
}

// Waits without freezing the dialog, pumping events and sleeping at most 20 ms at a time; for
// example 50 ms gives sleeps of about 20, 20 and 10.
void TTranForm::Pause(int milliseconds) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < milliseconds) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(20, milliseconds - waited.elapsed())));
  }
}

void TTranForm::PortProgress(int port, std::size_t position, std::size_t maximum) {
  // The percent is (position + 1) * 100 / maximum, capped at 100, and 0 when maximum is 0; for
  // example position 49 of 200 gives 25.
  portPercents_[port] = maximum > 0 ? static_cast<int>(std::min<std::size_t>(100, (position + 1) * 100 / maximum)) : 0;
  QString text;
  // Every port reported in this run is listed, for example "COM3 25%   COM4 100%", with the
  // trailing spaces trimmed.
  for (const auto& [number, percent] : portPercents_) text += QString("COM%1 %2%   ").arg(number).arg(percent);
  FileLabel->setText(text.trimmed());
}
