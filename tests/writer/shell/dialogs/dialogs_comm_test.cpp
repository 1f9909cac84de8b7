// The communication dialog: lists, Send to a virtual sign, Com Detect, Open && Dial, the lamp and closing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "model/message_entry.h"
#include "model/settings.h"
#include "model/vxm48_sign.h"
#include "protocol/com_port_router.h"
#include "protocol/com_ports.h"
#include "tests/support/runtime_dir.h"
#include "tests/support/scripted_port.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/sign_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/writer/shell/dialogs/writer_folder_fixture.h"
#include "tools/virtualsign/child_process.h"
#include "writer/shell/dialogs/t_comm_form.h"
#include "writer/shell/dialogs/t_phone.h"
#include "writer/shell/writer_state.h"

namespace {

// The monitor writes this rule after each finished action.
const std::string kRule = "----------------------";

std::vector<std::string> MonitorLines(const TCommForm& form) {
  std::vector<std::string> lines;
  const QString text = form.Monitor->toPlainText();
  // Splitting an empty text would give one empty line, so an empty monitor gives an empty list
  // instead.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

std::vector<std::string> Items(const QComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
  return items;
}

// Builds a model holding one character entry per byte of text, without line breaks or codes.
std::unique_ptr<VXM48_SIGN> Message(std::string_view text) {
  auto message = std::make_unique<VXM48_SIGN>();
  for (const char c : text) message->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>(c)));
  return message;
}

// The program folder of one test: the phone list files and, when asked, the lamp bitmaps.
class CommFixture : public WriterFolderTest {
 protected:
  // Sends make their command files in the test's own runtime folder.
  TempFolder runtime_;
  // The runtime folder is redirected to runtime_ for the whole fixture. This member is declared
  // after runtime_, so that folder already exists when this member is built.
  RuntimeDir runtimeScope_{runtime_.Path()};
  // Aliases go in item0.dat and numbers in item1.dat, one per CR LF line, paired by position.
  void WritePhoneList(const std::string& aliases, const std::string& numbers) {
    WriteBytes(folder_ / "item0.dat", Bytes(aliases));
    WriteBytes(folder_ / "item1.dat", Bytes(numbers));
  }
  // The three lamp bitmaps come from the built program's folder. Without them, the Open && Dial
  // button shows no icon.
  void CopyLamps() {
    const std::filesystem::path from = std::filesystem::path(PANEL_BIN_DIR) / "system" / "system";
    std::filesystem::create_directories(folder_ / "system" / "system");
    for (const char* name : {"ledgray.dat", "ledred.dat", "ledgreen.dat"}) {
      std::filesystem::copy_file(from / name, folder_ / "system" / "system" / name);
    }
  }
  // Creates the dialogs over port as the program does at start, and shows the communication dialog.
  void Open(SerialPort& port) {
    // The phone dialog is made first because the communication dialog is built over it.
    phone_ = std::make_unique<TPhone>(state_);
    form_ = std::make_unique<TCommForm>(state_, port, *phone_);
    // With the timer stopped, the carrier is checked only when a test calls WatchCarrier.
    form_->CarrierTimer->stop();  // ticks are driven by the tests
    form_->FormShow();
  }

  // form_ holds a reference to *phone_ and is declared after it, so form_ is destroyed first.
  std::unique_ptr<TPhone> phone_;
  std::unique_ptr<TCommForm> form_;
};

using CommFormTest = CommFixture;

TEST_F(CommFormTest, ListsCaptionsAndStartingState) {
  ScriptedPort port;
  // PortIndex 2 selects COM3. The baud box starts at 9600, index 1.
  state_.settings.PortIndex = 2;
  Open(port);
  EXPECT_EQ(form_->windowTitle(), "Easy Communication ...");
  EXPECT_EQ(Items(*form_->ComPort), (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4"}));
  EXPECT_EQ(form_->ComPort->currentIndex(), 2);
  EXPECT_EQ(Items(*form_->ComBaud), (std::vector<std::string>{"4800", "9600", "19200", "38400"}));
  EXPECT_EQ(form_->ComBaud->currentIndex(), 1);
  // Sign addresses are listed as two-digit upper-case hex from 00 to FF, so index 171 reads "AB".
  const auto ids = Items(*form_->SignAddress);
  ASSERT_EQ(ids.size(), 256u);
  EXPECT_EQ(ids[0], "00");
  EXPECT_EQ(ids[10], "0A");
  EXPECT_EQ(ids[171], "AB");
  EXPECT_EQ(ids[255], "FF");
  EXPECT_EQ(form_->SignAddress->currentIndex(), 0);
  EXPECT_EQ(form_->SendButton->text(), "&Send");
  EXPECT_EQ(form_->ClearScreenButton->text(), "Clear Screen");
  EXPECT_EQ(form_->Test->text(), "Com &Detect");
  EXPECT_EQ(form_->OpenDialButton->text(), "Open && Dial");
  EXPECT_EQ(form_->PhoneListButton->text(), "&Phone Address List");
  EXPECT_EQ(form_->ExitButton->text(), "E&xit");
  EXPECT_EQ(form_->CarrierTimer->interval(), 1000);
  // Send stays off until a port is open.
  EXPECT_FALSE(form_->SendButton->isEnabled());
  EXPECT_TRUE(form_->Test->isEnabled());
  EXPECT_TRUE(form_->OpenDialButton->icon().isNull());  // no lamp files: no picture, no message
  EXPECT_TRUE(prompt_.Recorded().empty());
}

// A stored port index outside 0 to 3 shows COM1. Only an explicit choice writes the settings file.
TEST_F(CommFormTest, DamagedPortSettingFallsBackToCom1AndAChoiceIsSaved) {
  ScriptedPort port;
  state_.settings.PortIndex = 9;
  Open(port);
  EXPECT_EQ(form_->ComPort->currentIndex(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / kSettingsFileName));  // nothing saved by merely showing
  form_->ComPort->setCurrentIndex(3);
  EXPECT_EQ(state_.settings.PortIndex, 3);
  EXPECT_EQ(Stored().PortIndex, 3);
}

// Com Detect opens each of COM1 to COM4 in turn, writes 'T' and then 'M', and closes the port.
// Scripted replies are used up in write order across ports. COM1 fails to open and uses none. COM2
// echoes 'T' and stays silent to 'M', which means a sign. COM3 answers 'M' to 'M', which means a
// modem. COM4 stays silent, which means no answer. That makes three opened ports times two bytes,
// "TMTMTM".
TEST_F(CommFormTest, ComDetectProbesEveryPortAndSaysWhatItFound) {
  ScriptedPort port;
  port.FailOpen(1);
  port.Reply("T");  // COM2 echoes 'T' and says nothing to 'M': a sign
  port.Silence();
  port.Reply("x");  // COM3 answers 'M' to 'M': a modem
  port.Reply("M");
  port.Silence();  // COM4: nothing
  port.Silence();
  Open(port);
  form_->Test->click();
  EXPECT_EQ(MonitorLines(*form_),
            (std::vector<std::string>{kRule, "Com Detect in 9600BPS:", "  1.TEST COM1.........",
                                      "           scripted open failure", "  2.TEST COM2.........",
                                      "           FOUND SIGN ", "  3.TEST COM3.........", "           FOUND MODEM",
                                      "  4.TEST COM4.........", "           NO ANSWER  ", kRule}));
  EXPECT_EQ(port.Written(), "TMTMTM");
  for (int number = 1; number <= 4; ++number) EXPECT_FALSE(port.IsOpen(number));
  // Clear Screen empties the whole monitor.
  form_->ClearScreenButton->click();  // Clear Screen
  EXPECT_TRUE(form_->Monitor->toPlainText().isEmpty());
}

// Each port item's tooltip names the device from comports.ini. COM1, which the file does not list,
// leads to /dev/ttyS0.
TEST_F(CommFormTest, ThePortBoxSaysWhereEachPortLeadsAsComportsIniSaysNow) {
  WriteBytes(folder_ / kComPortsFileName, Bytes("COM2=/dev/ttyUSB7\n"));
  ScriptedPort port;
  Open(port);
  const auto tip = [this](int index) {
    return form_->ComPort->itemData(index, Qt::ToolTipRole).toString().toStdString();
  };
  EXPECT_EQ(tip(0), "COM1 leads to /dev/ttyS0");
  EXPECT_EQ(tip(1), "COM2 leads to /dev/ttyUSB7");
  EXPECT_EQ(form_->ComPort->toolTip().toStdString(), "COM1 leads to /dev/ttyS0");
  // comports.ini is mended or spoilt while the dialog is open: the next Com Detect tells the new story.
  WriteBytes(folder_ / kComPortsFileName, Bytes("COM2=/dev/ttyACM0\nCOM3 = relative/path\n"));
  form_->Test->click();
  EXPECT_EQ(tip(1), "COM2 leads to /dev/ttyACM0");
  EXPECT_TRUE(tip(2).starts_with("COM3 cannot be used: ")) << tip(2);
  EXPECT_NE(tip(2).find("line 2"), std::string::npos) << tip(2);
}

// While Send is off, its tooltip and the hint label say which port Open && Dial would open, and
// they follow the port box. One "N" reply is enough for the probe to find a sign.
TEST_F(CommFormTest, TheSendButtonSaysWhyItIsOffAndTheBarRunsWhileTheSignIsSilent) {
  ScriptedPort port;
  port.Reply("N");  // a sign answers the probe
  Open(port);
  ASSERT_FALSE(form_->SendButton->isEnabled());
  EXPECT_NE(form_->SendButton->toolTip().toStdString().find("press \"Open & Dial\""), std::string::npos);
  EXPECT_TRUE(form_->sendHint->isVisibleTo(form_.get()));
  EXPECT_EQ(form_->sendHint->text(), "Press Open & Dial to open COM1");
  form_->ComPort->setCurrentIndex(1);
  EXPECT_EQ(form_->sendHint->text(), "Press Open & Dial to open COM2");
  form_->ComPort->setCurrentIndex(0);
  form_->OpenDialButton->click();
  ASSERT_TRUE(form_->SendButton->isEnabled());
  EXPECT_EQ(form_->SendButton->toolTip().toStdString(), "Sends the message of the editor window to the sign.");
  EXPECT_FALSE(form_->sendHint->isVisibleTo(form_.get()));

  form_->Progress(10, 100);
  // Waiting turns the bar into Qt's busy bar (maximum 0), and the next Progress call puts back a
  // real value and maximum.
  form_->Waiting(1200, 5000);
  EXPECT_EQ(form_->SendProgress->maximum(), 0);  // a busy bar, moving on its own
  form_->Progress(20, 100);
  EXPECT_EQ((std::pair{form_->SendProgress->value(), form_->SendProgress->maximum()}), (std::pair{20, 100}));
}

TEST_F(CommFormTest, OpenAndDialToAModemDialsTheChosenEntryAndTheCarrierLightsTheLamp) {
  CopyLamps();
  // PortIndex 1 opens COM2. Replies T and M make the probe find a modem, and choosing index 1
  // dials Office's number.
  WritePhoneList("Depot\r\nOffice\r\n", "111\r\n5551234\r\n");
  ScriptedPort port;
  port.Reply("T");
  port.Reply("M");
  state_.settings.PortIndex = 1;
  Open(port);
  const QImage grey = form_->OpenDialButton->icon().pixmap(16).toImage();
  EXPECT_FALSE(grey.isNull());
  EXPECT_EQ(Items(*form_->DialToBox), (std::vector<std::string>{"Depot", "Office"}));
  form_->DialToBox->setCurrentIndex(1);
  form_->OpenDialButton->click();
  EXPECT_EQ(MonitorLines(*form_),
            (std::vector<std::string>{"Action  : OPEN COM2...", "Feedback: OK!        ", "Feedback: FOUND MODEM",
                                      "Alias   : Office", "Phone   : 5551234", "Action  : Dial .......", kRule}));
  // The dial string is "atdt" plus the chosen number, ending in CR LF.
  EXPECT_EQ(port.Writes().back(), "atdt5551234\r\n");
  // While dialling, the lamp is red and the port, baud and Com Detect controls are locked.
  EXPECT_EQ(form_->Connection().Controls().lamp, Lamp::Red);
  EXPECT_FALSE(form_->ComPort->isEnabled());
  EXPECT_FALSE(form_->ComBaud->isEnabled());
  EXPECT_FALSE(form_->Test->isEnabled());
  const QImage red = form_->OpenDialButton->icon().pixmap(16).toImage();
  EXPECT_NE(red, grey);

  form_->WatchCarrier();  // no carrier yet
  EXPECT_EQ(form_->Connection().Controls().lamp, Lamp::Red);
  // Raising the carrier on COM2 makes the next WatchCarrier turn the lamp green and enable Send.
  port.SetLineStatus(2, kLineCarrier);
  form_->WatchCarrier();
  EXPECT_EQ(form_->Connection().Controls().lamp, Lamp::Green);
  EXPECT_TRUE(form_->SendButton->isEnabled());
  EXPECT_NE(form_->OpenDialButton->icon().pixmap(16).toImage(), red);

  form_->Monitor->clear();
  // A second click on Open && Dial closes the port, unlocks the controls, turns Send off and
  // brings back the grey icon.
  form_->OpenDialButton->click();  // disconnect
  EXPECT_EQ(MonitorLines(*form_), (std::vector<std::string>{"Action  : CLOSE COM2..", kRule}));
  EXPECT_FALSE(port.IsOpen(2));
  EXPECT_TRUE(form_->ComPort->isEnabled());
  EXPECT_TRUE(form_->ComBaud->isEnabled());
  EXPECT_TRUE(form_->Test->isEnabled());
  EXPECT_FALSE(form_->SendButton->isEnabled());
  EXPECT_EQ(form_->OpenDialButton->icon().pixmap(16).toImage(), grey);
}

TEST_F(CommFormTest, PhoneAddressListShowsThePhoneListThenRefillsDialTo) {
  WritePhoneList("Depot\r\n", "111\r\n");
  ScriptedPort port;
  Open(port);
  EXPECT_EQ(Items(*form_->DialToBox), std::vector<std::string>{"Depot"});
  // Runs inside the phone list's modal loop, as the operator would.
  QTimer::singleShot(0, phone_.get(), [this] {
    phone_->NewAliasEdit->setText("Office");
    phone_->NewNumberEdit->setText("5551234");
    phone_->AddClick();
    phone_->ExitClick();
  });
  form_->PhoneListButton->click();
  // The new entry is added to Dial To and the choice goes back to the first entry. The alias file
  // is written with CR LF endings.
  EXPECT_EQ(Items(*form_->DialToBox), (std::vector<std::string>{"Depot", "Office"}));
  EXPECT_EQ(form_->DialToBox->currentIndex(), 0);
  EXPECT_EQ(ReadText(folder_ / "item0.dat"), "Depot\r\nOffice\r\n");
}

// With no number to dial, the modem is found but nothing past the probe is written, and the port
// stays open.
TEST_F(CommFormTest, AModemWithAnEmptyPhoneListDialsNothing) {
  ScriptedPort port;
  port.Reply("T");
  port.Reply("M");
  Open(port);
  form_->OpenDialClick();
  const auto lines = MonitorLines(*form_);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "Feedback: FOUND MODEM");
  EXPECT_EQ(lines[3], "Feedback: No phone number chosen in \"Dial To\", nothing dialled.");
  EXPECT_EQ(port.Written(), "TM");
  EXPECT_TRUE(port.IsOpen(1));
}

// A failed open logs ERROR with the reason, then the close and the rule. The dialog is left
// disconnected with its controls unlocked.
TEST_F(CommFormTest, APortThatWillNotOpenIsReportedInTheMonitor) {
  ScriptedPort port;
  port.FailOpen(1);
  Open(port);
  form_->OpenDialClick();
  EXPECT_EQ(MonitorLines(*form_),
            (std::vector<std::string>{"Action  : OPEN COM1...", "Feedback: ERROR!      ",
                                      "          scripted open failure", "Action  : CLOSE COM1..", kRule}));
  EXPECT_FALSE(form_->Connection().Connected());
  EXPECT_TRUE(form_->ComPort->isEnabled());
  EXPECT_FALSE(form_->SendButton->isEnabled());
}

TEST_F(CommFormTest, ClosingTheDialogClosesTheConnectedPortAndShowingItAgainStartsOver) {
  ScriptedPort port;
  // Answers to both probe bytes mean a sign, so the lamp goes green as soon as the port opens.
  port.Reply("N");  // a sign answers both probe bytes
  port.Reply("N");
  Open(port);
  form_->OpenDialClick();
  EXPECT_EQ(form_->Connection().Controls().lamp, Lamp::Green);
  EXPECT_TRUE(port.IsOpen(1));
  // Exit closes the open port and greys the lamp. Showing the dialog again starts it disconnected.
  form_->ExitButton->click();
  EXPECT_FALSE(port.IsOpen(1));
  EXPECT_EQ(form_->Connection().Controls().lamp, Lamp::Gray);
  form_->FormShow();
  EXPECT_FALSE(form_->Connection().Connected());
  EXPECT_FALSE(form_->SendButton->isEnabled());
  EXPECT_TRUE(form_->ComPort->isEnabled());
}

// A send that stops before its first byte leaves the bar empty, not Qt's busy bar.
TEST_F(CommFormTest, ASendStoppedByAVanishedPortLeavesTheProgressBarEmpty) {
  ScriptedPort port;
  port.Reply("N");
  Open(port);
  form_->OpenDialButton->click();
  ASSERT_TRUE(form_->SendButton->isEnabled());
  // From here on every port call fails, so the send stops before its first byte.
  port.VanishAfter(0);  // gone from now on
  const auto message = Message("Hi");
  form_->SetMessage(message.get());
  form_->SendButtonClick();
  ASSERT_EQ(MonitorLines(*form_).back(), kRule);
  EXPECT_EQ(MonitorLines(*form_).end()[-2], "FeedBack: Port error, sending stopped.");
  EXPECT_EQ(form_->SendProgress->value(), 0);
  EXPECT_GT(form_->SendProgress->maximum(), 0);
}

// Send with no open port opens one itself. When that fails, the prompt gives the reason, and the
// monitor holds only the start line, with no rule.
TEST_F(CommFormTest, SendReportsAPortThatWillNotOpen) {
  ScriptedPort port;
  port.FailOpen(1);
  Open(port);
  const auto message = Message("Hi");
  form_->SetMessage(message.get());
  form_->SendButtonClick();
  EXPECT_EQ(prompt_.MessageTexts(), std::vector<std::string>{"Open com failed!\nscripted open failure"});
  EXPECT_EQ(MonitorLines(*form_), std::vector<std::string>{"Action  : Send data..."});
  // The send's own command file went with it.
  EXPECT_TRUE(std::filesystem::is_empty(runtime_ / "panelsign"));
}

// Characters are counted from 1, so ']' in "[x]!" is character 3. A locator passed to SetMessage
// receives the entry index, here 2, and its text replaces "Character 3". Either way nothing
// reaches the port.
TEST_F(CommFormTest, SendRefusesAMessageHoldingABracketBeforeTheLine) {
  ScriptedPort port;
  Open(port);
  const auto message = Message("[x]!");
  form_->SetMessage(message.get());
  form_->SendButtonClick();
  EXPECT_EQ(prompt_.MessageTexts(),
            std::vector<std::string>{"Character 3 of the message is ']', which the sign reads as the start of a "
                                     "command; the sign cannot show it."});
  EXPECT_TRUE(port.Trace().empty());
  // An editor names the place as its status line shows it, and the monitor ends with the result.
  prompt_.Forget();
  form_->Monitor->clear();
  form_->SetMessage(message.get(), [](std::int32_t entry) { return "Line 7, Col " + std::to_string(entry); });
  form_->SendButtonClick();
  EXPECT_EQ(prompt_.MessageTexts(),
            std::vector<std::string>{"Line 7, Col 2 of the message is ']', which the sign reads as the start of a "
                                     "command; the sign cannot show it."});
  EXPECT_EQ(form_->Monitor->toPlainText().toStdString(),
            "Action  : Send data...\nFeedBack: Nothing sent: Line 7, Col 2 is ']'\n----------------------");
  EXPECT_TRUE(port.Trace().empty());
}

// A symbolic link in place of the panelsign folder is refused as not private, before anything is
// written to the port.
TEST_F(CommFormTest, SendSaysWhyTheCommandFileCannotBeMade) {
  ScriptedPort port;
  Open(port);
  // Someone else's folder, or a link, in the command folder's place.
  std::filesystem::create_directory(runtime_ / "elsewhere");
  std::filesystem::create_directory_symlink(runtime_ / "elsewhere", runtime_ / "panelsign");
  const auto message = Message("Hi");
  form_->SetMessage(message.get());
  form_->SendButtonClick();
  EXPECT_EQ(prompt_.MessageTexts(),
            std::vector<std::string>{"open system temp file failed!\n" + (runtime_ / "panelsign").string() +
                                     ": not a private folder"});
  EXPECT_TRUE(port.Trace().empty());
}

// The command events of a virtual sign's log, as "letter payload result" keys in order.
std::vector<std::string> CommandEvents(const std::filesystem::path& log) {
  std::vector<std::string> events;
  std::ifstream in(log);
  // The sign's log holds one record per line. Whole lines for command events are kept, in file
  // order.
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"event\":\"command\"") != std::string::npos) events.push_back(line);
  }
  return events;
}

// Returns the raw value text after "name": with any quotes kept, so "accepted" comes back as
// "\"accepted\"". A missing key gives an empty string.
std::string Field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const auto at = line.find(key);
  if (at == std::string::npos) return {};
  const auto start = at + key.size();
  // For a quoted value, the search for the end starts at its closing quote, so a comma or brace
  // inside the string does not cut it short. Other values end at the next comma or closing brace.
  const auto end = line.find_first_of(",}", line[start] == '"' ? line.find('"', start + 1) : start);
  return line.substr(start, end - start);
}

// A virtual sign on a pseudo-terminal or behind a TCP port, registered as COM2 in the test's comports.ini.
class VirtualSignCommTest : public CommFixture, public ::testing::WithParamInterface<SignLine> {
 protected:
  // Starts the virtualsign program, which registers itself as COM2 in the test's comports.ini and
  // logs to log_. Extra options and the parameter's line arguments go after the register, port and
  // log arguments. The router then reads that comports.ini, and PortIndex 1 picks COM2. Because
  // this helper asserts, callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void StartSign(std::vector<std::string> extra) {
    std::vector<std::string> args{"--register", folder_.Path().string(), "--com", "2", "--log", log_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto line = SignLineArgs(GetParam());
    args.insert(args.end(), line.begin(), line.end());
    auto started = VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign", args);
    ASSERT_TRUE(started.Ok()) << started.Reason();
    sign_ = std::move(*started);
    port_ = std::make_unique<ComPortRouter>(folder_ / kComPortsFileName);
    state_.settings.PortIndex = 1;
    Open(*port_);
  }

  // A failing exchange is easier to read with both ends of the line in view.
  void TearDown() override {
    if (!HasFailure()) return;
    std::cout << "monitor:\n" << form_->Monitor->toPlainText().toStdString() << "\nsign log:\n" << ReadText(log_);
  }

  // folder_ belongs to the base fixture, which is built before this member is initialised.
  std::filesystem::path log_ = folder_ / "sign.log";
  std::unique_ptr<VirtualSignProcess> sign_;
  std::unique_ptr<ComPortRouter> port_;
};

TEST_P(VirtualSignCommTest, SendsTheMessageToASignAndResendsTheBlockItRejects) {
  // With --nak 1, the sign rejects the first block.
  ASSERT_NO_FATAL_FAILURE(StartSign({"--nak", "1"}));
  const auto message = Message("Hi");
  form_->SetMessage(message.get());
  form_->OpenDialButton->click();
  ASSERT_TRUE(form_->SendButton->isEnabled());
  form_->SendButton->click();
  EXPECT_EQ(
      MonitorLines(*form_),
      (std::vector<std::string>{"Action  : OPEN COM2...", "Feedback: OK!        ", "Feedback: FOUND SIGN ", kRule,
                                "Action  : Send data...", std::string(kMonitorResend), "FeedBack: Send Over!", kRule}));
  EXPECT_TRUE(prompt_.Recorded().empty());
  EXPECT_EQ(form_->SendProgress->value(), 0);
  EXPECT_GT(form_->SendProgress->maximum(), 0);

  // The first command is the rejected one, and the next carries the same letter and payload. Every
  // command after that was accepted.
  const auto events = CommandEvents(log_);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(Field(events[0], "result"), "\"rejected on purpose\"");
  EXPECT_EQ(Field(events[1], "result"), "\"accepted\"");
  // The rejected block came again, whole.
  EXPECT_EQ(Field(events[1], "letter"), Field(events[0], "letter"));
  EXPECT_EQ(Field(events[1], "payload"), Field(events[0], "payload"));
  EXPECT_NE(events[1].find("\"payload\":\"4869"), std::string::npos) << events[1];  // "Hi"
  for (std::size_t i = 1; i < events.size(); ++i) EXPECT_EQ(Field(events[i], "result"), "\"accepted\"") << i;
  // Closes the port opened by Open && Dial.
  form_->ExitButtonClick();
}

TEST_P(VirtualSignCommTest, SendWithoutOpenAndDialOpensAndClosesThePortItself) {
  ASSERT_NO_FATAL_FAILURE(StartSign({}));
  const auto message = Message("Go");
  form_->SetMessage(message.get());
  form_->SendButtonClick();
  // Send opened the port, sent and closed it again, all under one start line.
  EXPECT_EQ(MonitorLines(*form_), (std::vector<std::string>{"Action  : Send data...", "FeedBack: Send Over!", kRule}));
  const auto events = CommandEvents(log_);
  ASSERT_FALSE(events.empty());
  for (const std::string& event : events) EXPECT_EQ(Field(event, "result"), "\"accepted\"");
  // The port is free again: Open && Dial can take it.
  form_->OpenDialClick();
  // The three send lines come first, so the open's OK is the fifth line.
  EXPECT_EQ(MonitorLines(*form_)[4], "Feedback: OK!        ");
}

TEST_P(VirtualSignCommTest, OpenAndDialToAModemWritesTheDialStringAndTheSignBehindItTakesTheMessage) {
  WritePhoneList("Office\r\n", "5551234\r\n");
  // With --modem, the virtual sign answers the probe as a modem and logs the dial command it
  // receives.
  ASSERT_NO_FATAL_FAILURE(StartSign({"--modem"}));
  form_->OpenDialClick();
  EXPECT_EQ(MonitorLines(*form_),
            (std::vector<std::string>{"Action  : OPEN COM2...", "Feedback: OK!        ", "Feedback: FOUND MODEM",
                                      "Alias   : Office", "Phone   : 5551234", "Action  : Dial .......", kRule}));
  EXPECT_EQ(form_->Connection().Controls().lamp, Lamp::Red);
  // A pseudo-terminal shows no carrier; a standing connection to a device server is one.
  form_->WatchCarrier();
  // WatchCarrier lights green over TCP but stays red on a pseudo-terminal.
  EXPECT_EQ(form_->Connection().Controls().lamp, GetParam() == SignLine::Tcp ? Lamp::Green : Lamp::Red);
  ASSERT_TRUE(form_->SendButton->isEnabled());
  const auto message = Message("Hi");
  form_->SetMessage(message.get());
  form_->SendButtonClick();
  EXPECT_EQ(MonitorLines(*form_).back(), kRule);
  EXPECT_EQ(MonitorLines(*form_).end()[-2], "FeedBack: Send Over!");

  // The sign answered, so the modem had dialled: its log holds the dial command.
  std::ifstream in(log_);
  std::string dial;
  for (std::string line; std::getline(in, line);) {
    // Keeps the last dial event in the log.
    if (line.find("\"event\":\"dial\"") != std::string::npos) dial = line;
  }
  EXPECT_NE(dial.find("atdt5551234\""), std::string::npos) << dial;
  const auto events = CommandEvents(log_);
  ASSERT_FALSE(events.empty());
  for (const std::string& event : events) EXPECT_EQ(Field(event, "result"), "\"accepted\"");
}

// Runs every VirtualSignCommTest case once for each kind of sign line, TCP among them.
INSTANTIATE_OVER_SIGN_LINES(VirtualSignCommTest);

}  // namespace
