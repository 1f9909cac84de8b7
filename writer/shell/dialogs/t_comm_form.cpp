// The communication dialog's controls and handlers over the transport logic.
#include "writer/shell/dialogs/t_comm_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "protocol/encoder.h"
#include "protocol/port_probe.h"
#include "protocol/writer_transmission.h"
#include "ui/busy_scope.h"
#include "ui/code_page_text.h"
#include "ui/com_port_tips.h"
#include "ui/dialog_layout.h"
#include "ui/progress_bar.h"
#include "ui/prompt.h"
#include "writer/shell/dialogs/t_phone.h"
#include "writer/shell/writer_state.h"

namespace {

// WatchCarrier runs once per interval through CarrierTimer.
constexpr int kCarrierWatchMs = 1000;
// Sign IDs 0..255 are listed as two-digit uppercase hex; 10 shows as "0A" and 255 as "FF". Send
// passes the list index, not the text.
constexpr int kSignIds = 256;
// An index into kBaudChoices. The speed box starts here on every construction and is not read from
// the settings, unlike the port.
constexpr int kInitialBaudIndex = 1;  // 9600

QComboBox* ListBox(const QStringList& items, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems(items);
  return box;
}

QStringList SignIdItems() {
  QStringList items;
  for (int id = 0; id < kSignIds; ++id) items << QString("%1").arg(id, 2, 16, QChar('0')).toUpper();
  return items;
}

QStringList BaudItems() {
  QStringList items;
  // The items follow kBaudChoices in order, so BaudCode can map a box index straight back to its
  // choice.
  for (const BaudChoice& choice : kBaudChoices) items << QString::number(choice.rate);
  return items;
}

const char* LampFileName(Lamp lamp) {
  switch (lamp) {
    case Lamp::Red:
      return "ledred.dat";
    case Lamp::Green:
      return "ledgreen.dat";
    case Lamp::Gray:
      break;
  }
  // Gray, and any value the switch does not name, gives the grey lamp file.
  return "ledgray.dat";
}

}  // namespace

TCommForm::TCommForm(WriterState& state, SerialPort& port, TPhone& phone, QWidget* parent)
    : FormDialog(parent), state_(state), port_(port), phone_(phone), connection_(port) {
  MakeToolDialog(*this, "Easy Communication ...");
  PortLabel = new QLabel("Com Port", this);
  ComPort = ListBox({"COM1", "COM2", "COM3", "COM4"}, this);
  SpeedLabel = new QLabel("Baud Rate", this);
  ComBaud = ListBox(BaudItems(), this);
  SignIdLabel = new QLabel("Sign ID", this);
  SignAddress = ListBox(SignIdItems(), this);
  SignAddress->setMaxVisibleItems(16);
  sendHint = new QLabel(this);
  sendHint->setTextFormat(Qt::PlainText);
  DialToLabel = new QLabel("Dial To", this);
  DialToBox = new QComboBox(this);
  DialToBox->setMinimumContentsLength(12);
  MonitorLabel = new QLabel("Communication Monitor", this);
  Monitor = new QPlainTextEdit(this);
  Monitor->setReadOnly(true);
  Monitor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // At least 34 widths of 'M' in the fixed font, so monitor lines of that length fit without
  // wrapping, and 240 pixels high.
  Monitor->setMinimumSize(Monitor->fontMetrics().horizontalAdvance(QString(34, QChar('M'))), 240);
  SendProgress = new QProgressBar(this);
  SendProgress->setTextVisible(false);
  SendButton = new QPushButton("&Send", this);
  ClearScreenButton = new QPushButton("Clear Screen", this);
  Test = new QPushButton("Com &Detect", this);
  OpenDialButton = new QPushButton("Open && Dial", this);
  OpenDialButton->setIconSize(QSize(16, 16));
  PhoneListButton = new QPushButton("&Phone Address List", this);
  ExitButton = new QPushButton("E&xit", this);
  // Without auto-default, Enter in a box does not press one of these buttons.
  for (QPushButton* button : {SendButton, ClearScreenButton, Test, OpenDialButton, PhoneListButton, ExitButton})
    button->setAutoDefault(false);

  auto* choices = new QGridLayout;
  choices->addWidget(PortLabel, 0, 0);
  choices->addWidget(ComPort, 1, 0);
  choices->addWidget(SpeedLabel, 0, 1);
  choices->addWidget(ComBaud, 1, 1);
  choices->addWidget(SignIdLabel, 0, 2);
  choices->addWidget(SignAddress, 1, 2);
  choices->addWidget(sendHint, 2, 0, 1, 3);
  auto* dial = new QHBoxLayout;
  dial->addWidget(DialToLabel);
  dial->addWidget(DialToBox, 1);
  dial->addWidget(PhoneListButton);
  auto* left = new QVBoxLayout;
  left->addLayout(choices);
  left->addLayout(dial);
  left->addWidget(MonitorLabel);
  left->addWidget(Monitor, 1);
  left->addWidget(SendProgress);
  auto* right = new QVBoxLayout;
  for (QPushButton* button : {SendButton, ClearScreenButton, Test, OpenDialButton}) right->addWidget(button);
  right->addStretch();
  right->addWidget(ExitButton);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  // The initial choices are set before the signals are connected, so setting them up does not run
  // ComPortChange and save setup.ini.
  const int portIndex = state_.settings.PortIndex;
  // A port setting outside the list (a damaged setup.ini) falls back to COM1.
  ComPort->setCurrentIndex(portIndex >= 0 && portIndex < ComPort->count() ? portIndex : 0);
  ComBaud->setCurrentIndex(kInitialBaudIndex);
  SignAddress->setCurrentIndex(0);
  SendButton->setEnabled(false);
  // Send stays off and the lamp grey until FormShow asks the connection for its state through
  // ApplyControls.
  ShowLamp(Lamp::Gray);

  connect(ComPort, &QComboBox::currentIndexChanged, this, &TCommForm::ComPortChange);
  connect(SendButton, &QPushButton::clicked, this, &TCommForm::SendButtonClick);
  connect(ClearScreenButton, &QPushButton::clicked, this, &TCommForm::ClearScreenClick);
  connect(Test, &QPushButton::clicked, this, &TCommForm::TestClick);
  connect(OpenDialButton, &QPushButton::clicked, this, &TCommForm::OpenDialClick);
  connect(PhoneListButton, &QPushButton::clicked, this, &TCommForm::PhoneListClick);
  connect(ExitButton, &QPushButton::clicked, this, &TCommForm::ExitButtonClick);
  CarrierTimer = new QTimer(this);
  CarrierTimer->setInterval(kCarrierWatchMs);
  connect(CarrierTimer, &QTimer::timeout, this, &TCommForm::WatchCarrier);
  // The timer runs for as long as the dialog exists, hidden or not. WatchCarrier skips its turn
  // while busy_ is set.
  CarrierTimer->start();
}

// Box index 0 is COM1; the index is offset by kFirstComPort to give the port number.
int TCommForm::PortNumber() const { return ComPort->currentIndex() + kFirstComPort; }

int TCommForm::BaudCode() const {
  // The clamp keeps the index inside the table; -1, a box with no current item, gives the first
  // choice.
  const int index = std::clamp(ComBaud->currentIndex(), 0, static_cast<int>(kBaudChoices.size()) - 1);
  return kBaudChoices[static_cast<std::size_t>(index)].code;
}

void TCommForm::FormShow() {
  // Each showing resets the connection and refills the dial list, because the phone list may have
  // changed since the last showing.
  connection_.Reset();
  FillDialList();
  ShowPortTargets();
  ApplyControls();
}

void TCommForm::ShowPortTargets() { ShowComPortTargets(*ComPort, state_.folders.home); }

void TCommForm::FillDialList() {
  const int language = state_.settings.Language;
  DialToBox->clear();
  for (const PhoneEntry& entry : phone_.List().Entries()) DialToBox->addItem(FromCodePage(entry.alias, language));
  DialToBox->setCurrentIndex(DialToBox->count() > 0 ? 0 : -1);
}

// The one place where the connection's state reaches the widgets. It runs after every open, close,
// port change and carrier check.
void TCommForm::ApplyControls() {
  const CommControls& controls = connection_.Controls();
  Test->setEnabled(controls.comDetectEnabled);
  ComPort->setEnabled(controls.portChoiceEnabled);
  ComBaud->setEnabled(controls.portChoiceEnabled);
  SendButton->setEnabled(controls.sendEnabled);
  SendButton->setToolTip(controls.sendEnabled
                             ? "Sends the message of the editor window to the sign."
                             : "Send needs an open port: choose the port and speed, then press \"Open & Dial\".");
  // Names the chosen port, e.g. "Press Open & Dial to open COM3"; shown only while Send is off.
  sendHint->setText("Press Open & Dial to open " + ComPort->currentText());
  sendHint->setVisible(!controls.sendEnabled);
  ShowLamp(controls.lamp);
}

QIcon TCommForm::LampIcon(Lamp lamp) const {
  // A missing or unreadable lamp file shows no picture, without a word.
  const auto path = state_.folders.resources / "system" / "system" / LampFileName(lamp);
  const QPixmap picture(QString::fromStdString(path.string()), "BMP");
  return picture.isNull() ? QIcon() : QIcon(picture);
}

void TCommForm::ShowLamp(Lamp lamp) {
  // shownLamp_ starts empty, so the first call always loads an icon. After that the file is read
  // only when the lamp changes, which matters because the carrier watch calls this every second.
  if (shownLamp_ == lamp) return;
  shownLamp_ = lamp;
  OpenDialButton->setIcon(LampIcon(lamp));
}

void TCommForm::ComPortChange(int index) {
  // The choice is stored in the settings before saving, so it takes effect even when writing
  // setup.ini fails, as the prompt tells.
  state_.settings.PortIndex = index;
  ShowPortTargets();
  ApplyControls();
  if (!state_.SaveSettingsNow()) {
    state_.prompt.Show("The port choice is used now but could not be saved in setup.ini.");
  }
}

void TCommForm::SendButtonClick() {
  // Nothing is sent without a message, while a run, probe or dial is under way, or when the
  // message holds a ']'.
  if (message_ == nullptr || busy_ || RefusedForCommandMark()) return;
  // Pump lets timer events through during the run, so busy_ is what keeps WatchCarrier and a
  // second click from reaching the port mid-run.
  const BusyScope busy(busy_);
  WriterSend request;
  request.port = PortNumber();
  request.baudCode = BaudCode();
  // With no sign ID selected (-1), the first ID is sent.
  request.signIdIndex = std::max(0, SignAddress->currentIndex());
  request.language = state_.settings.Language;
  request.connected = connection_.Connected();
  // The form is the run's observer: the run reports through MonitorLine, Progress, ShowMessage,
  // Waiting and Pump.
  SendFromWriter(port_, *message_, request, *this, timing_);
}

bool TCommForm::RefusedForCommandMark() {
  const std::optional<std::int32_t> bracket = FirstCommandMark(*message_);
  if (!bracket) return false;
  // Without an editor's naming, the place counts from 1: a ']' at entry 0 is "Character 1".
  const std::string place = placeOf_ ? placeOf_(*bracket) : "Character " + std::to_string(*bracket + 1);
  // The refusal is framed in the monitor with the same heading and rule lines as a run's output.
  MonitorLine(kMonitorSendData);
  ShowMessage(CommandMarkReason(place));
  MonitorLine("FeedBack: Nothing sent: " + place + " is ']'");
  MonitorLine(kMonitorRule);
  return true;
}

void TCommForm::ClearScreenClick() { Monitor->clear(); }

void TCommForm::TestClick() {
  // Probing would open and close the port a connection holds.
  if (busy_ || connection_.Connected()) return;
  const BusyScope busy(busy_);
  ShowPortTargets();
  ComDetect(port_, *this);
}

void TCommForm::OpenDialClick() {
  if (busy_) return;
  const BusyScope busy(busy_);
  ShowPortTargets();
  // The dial index is -1 when the dial list is empty.
  connection_.OpenOrClose(PortNumber(), BaudCode(), phone_.List(), DialToBox->currentIndex(), *this);
  ApplyControls();
}

void TCommForm::PhoneListClick() {
  // The phone dialog saves its list whenever it closes, so the dial list is refilled from the
  // saved entries.
  phone_.exec();
  FillDialList();
}

void TCommForm::WatchCarrier() {
  if (busy_) return;
  connection_.WatchCarrier(PortNumber());
  ApplyControls();
}

// reject goes through done, as Esc and the close box also do, so every way out closes the port in
// FormClose.
void TCommForm::ExitButtonClick() { reject(); }

void TCommForm::FormClose() {
  connection_.CloseDialog(PortNumber());
  ApplyControls();
}

void TCommForm::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TCommForm::MonitorLine(std::string_view line) {
  // Monitor text is taken in the code page of the chosen language.
  Monitor->appendPlainText(FromCodePage(line, state_.settings.Language));
}

void TCommForm::Progress(std::size_t position, std::size_t maximum) { ShowProgress(*SendProgress, position, maximum); }

void TCommForm::ShowMessage(std::string_view text) { state_.prompt.Show(std::string(text)); }

void TCommForm::Waiting(int /*silentMs*/, int /*limitMs*/) {
  // A range of 0..0 is Qt's busy bar, which moves by itself while events are pumped.
  if (SendProgress->maximum() != 0) SendProgress->setRange(0, 0);
}

// User input is left out, so clicks and keys made during a run are not handled mid-run, while
// painting and timers still run.
void TCommForm::Pump() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
