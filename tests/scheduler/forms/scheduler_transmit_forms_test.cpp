// The transmit dialog and the LED manager headless, over the scripted port and prompt.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <sstream>

#include "model/message_file.h"
#include "scheduler/forms/t_commu_setup.h"
#include "scheduler/forms/t_site_editor_form.h"
#include "scheduler/forms/t_tran_form.h"
#include "scheduler/store/message_folder.h"
#include "tests/scheduler/forms/transmit_form_fixture.h"
#include "tests/support/runtime_dir.h"
#include "tests/support/test_messages.h"

namespace {

TEST_F(TransmitFormTest, SendsTheCurrentSiteWithTheTimeFirst) {
  StartWithSites();
  SelectSite(0);
  // Nine scripted "O" answers, one for each block the time commands and North's messages send.
  for (int i = 0; i < 3 + 6; ++i) port.Reply("O");  // the three time commands, then the site
  PlanDialog<TTranForm>([](TTranForm& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Transmit...");
    EXPECT_TRUE(dialog.CurrSite->isChecked());
    EXPECT_TRUE(dialog.SendTimeCheckBox->isChecked());
    // A fixed clock makes the time commands, and so the writes checked below, the same on every
    // run.
    dialog.SetClock([] { return kSunday; });
    dialog.btSendClick();
    const std::vector<std::string> lines = Lines(*dialog.MonitorText);
    // The monitor shows the time block, sent on the site's port COM2, before the site header and
    // its port and ID lines.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
              (std::vector<std::string>{
                  "--------------------------", "Send Time to all sign.....", " Time sent on.........COM2 (/dev/ttyS1)",
                  "--------------------------", " Site name............North", "--------------------------",
                  " COM port set to......COM2", " Sign ID. ............A01", " Sending message......one.msg"}));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"--------------------------",
                                        "Transmit over: 1 of 1 site took every message and table."}));
    // The file label is left on the last message sent, two.msg.
    EXPECT_EQ(dialog.FileLabel->text().toStdString(), "two.msg");
    EXPECT_TRUE(dialog.btSend->isEnabled());
    // A run that sent everything ends with a full bar.
    EXPECT_EQ(dialog.ProgressBar->value(), dialog.ProgressBar->maximum());
  });
  // TransmitClick runs the dialog modally, and the planned callback runs inside it before it
  // closes.
  form->TransmitClick();
  // The same summary is shown again as a message once the dialog is done.
  EXPECT_EQ(prompt.MessageTexts(),
            std::vector<std::string>{"Transmit over: 1 of 1 site took every message and table."});
  const auto writes = port.Writes();
  ASSERT_GE(writes.size(), 15u);
  // Fixed indices into the write log are checked against fixed strings, which holds only because
  // the clock and the replies are scripted.
  EXPECT_EQ(writes[3], ";030925");
  EXPECT_EQ(writes[13], "&1");
}

TEST_F(TransmitFormTest, AGroupTransmissionLeavesItsLastSiteSelected) {
  StartWithSites();
  SelectGroup(1);
  // Twelve answers queued for the group run with the time unchecked.
  for (int i = 0; i < 3 + 4 + 1 + 4; ++i) port.Reply("O");
  PlanDialog<TTranForm>([](TTranForm& dialog) {
    dialog.CurrGrp->setChecked(true);
    dialog.SendTimeCheckBox->setChecked(false);
    dialog.btSendClick();
    const std::vector<std::string> lines = Lines(*dialog.MonitorText);
    EXPECT_EQ(lines.front(), "Group name............Coast");
    // A config table is sent once for each of the group's two sites.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Send config table...."), 2);
    // South takes the default port, COM 3.
    EXPECT_NE(std::find(lines.begin(), lines.end(), " COM port set to......COM3"), lines.end());
  });
  form->TransmitClick();
  // After a group run, the site tree's current item is South, at index 1, the last site sent.
  EXPECT_EQ(form->SiteTree->indexOfTopLevelItem(form->SiteTree->currentItem()), 1);
}

TEST_F(TransmitFormTest, PortsInParallelEndWithOneSummary) {
  StartWithSites();
  SelectGroup(1);
  // Parallel runs use separate lane ports fed by lanePortReplies instead of the queued port
  // replies.
  lanePortReplies = 64;
  PlanDialog<TTranForm>([](TTranForm& dialog) {
    EXPECT_EQ(dialog.ParallelCheckBox->text().toStdString(), "Send ports in parallel");
    dialog.CurrGrp->setChecked(true);
    dialog.SendTimeCheckBox->setChecked(false);
    dialog.ParallelCheckBox->setChecked(true);
    dialog.btSendClick();
    const std::vector<std::string> lines = Lines(*dialog.MonitorText);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Send config table...."), 2);
    // North sends on COM 2 and South on COM 3, each shown.
    EXPECT_TRUE(dialog.FileLabel->text().contains("COM2")) << dialog.FileLabel->text().toStdString();
    EXPECT_TRUE(dialog.FileLabel->text().contains("COM3")) << dialog.FileLabel->text().toStdString();
  });
  form->TransmitClick();
  EXPECT_EQ(prompt.MessageTexts(),
            std::vector<std::string>{"Transmit over: 2 of 2 sites took every message and table."});
  // The dialog's own scripted port gets no calls when lanes do the sending.
  EXPECT_TRUE(port.Trace().empty());  // the dialog's own port stays out of it
  EXPECT_EQ(form->SiteTree->indexOfTopLevelItem(form->SiteTree->currentItem()), 1);
}

TEST_F(TransmitFormTest, TheDialogNamesWhatSendWouldTransmit) {
  StartWithSites();
  SelectGroup(1);
  SelectSite(1);
  PlanDialog<TTranForm>([](TTranForm& dialog) {
    // The label follows the scope buttons: it shows the selected site, then the group once CurrGrp
    // is checked.
    EXPECT_EQ(dialog.SelectionLabel->text().toStdString(), "Current Site: South");
    dialog.CurrGrp->setChecked(true);
    EXPECT_EQ(dialog.SelectionLabel->text().toStdString(), "Current Group: Coast");
    dialog.CurrSite->setChecked(true);
  });
  form->TransmitClick();
}

TEST_F(TransmitFormTest, TheCheckBeforeSendingListsTheProblemsAndSendOrCancelDecides) {
  StartWithSites();
  // gone.msg has no file in the message folder, so the check keeps South back.
  ASSERT_TRUE(Store().AddMessage(1, "gone.msg").Ok());  // South cannot be sent
  SelectGroup(1);
  // Seven answers, enough for North alone.
  for (int i = 0; i < 3 + 4; ++i) port.Reply("O");
  PlanDialog<TTranForm>([this](TTranForm& dialog) {
    dialog.CurrGrp->setChecked(true);
    dialog.SendTimeCheckBox->setChecked(false);
    const std::string problem = "Not sent: Site \"South\", message \"gone.msg\": the file " +
                                (MessageFolder(folder.Path()) / "gone.msg").string() + " is missing.";
    // Cancel: nothing touches the line.
    dialog.btSendClick();
    ASSERT_EQ(prompt.Recorded().size(), 1u);
    EXPECT_EQ(prompt.Recorded()[0].caption, "Check before sending");
    EXPECT_EQ(prompt.Recorded()[0].buttons, PromptButtons::SendCancel);
    EXPECT_EQ(prompt.Recorded()[0].text,
              problem + "\n\nSend: the other sites are sent, these are skipped. Cancel: nothing is sent.");
    // The check runs before any port is opened, so a cancel leaves the trace empty.
    EXPECT_TRUE(port.Trace().empty());
    EXPECT_EQ(Lines(*dialog.MonitorText),
              (std::vector<std::string>{problem, "Nothing sent: cancelled after the check."}));

    // Send: North goes, South is named and skipped.
    prompt.Forget();
    // ClearClick empties the monitor, so the second run's lines are checked alone.
    dialog.ClearClick();
    prompt.PlanAnswer(PromptAnswer::Send);
    dialog.btSendClick();
    const std::vector<std::string> lines = Lines(*dialog.MonitorText);
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Skipped: the check before sending found it cannot be sent."),
              lines.end());
    EXPECT_EQ(prompt.MessageTexts().back(),
              "Transmit over: 1 of 2 sites took every message and table.\nNot so: South (skipped by the check).");
    EXPECT_NE(port.Written().find("one.msg"), std::string::npos);
    // A skipped site leaves the bar short of its maximum, unlike a run that sent everything.
    EXPECT_LT(dialog.ProgressBar->value(), dialog.ProgressBar->maximum());
  });
  form->TransmitClick();
  // Only North's COM 2 was used.
  for (const std::string& call : port.Trace()) {
    std::istringstream words(call);
    std::string operation;
    int number = 0;
    // Each trace entry is an operation followed by a port number, such as "close 2". Every entry
    // must name port 2.
    words >> operation >> number;
    EXPECT_EQ(number, 2) << call;
  }
}

TEST_F(TransmitFormTest, ASiteThatWouldGoBlankIsNamedAndCanStillBeSent) {
  StartWithSites();
  SelectSite(1);  // South: one.msg, from 06:00 to 22:00 every day
  // Schedule bounds 36 and 132 for South's first message, which the comment above gives as 06:00
  // and 22:00.
  ASSERT_TRUE(Store().SetSchedule(1, 0, kEveryDay, 36, 132).Ok());
  for (int i = 0; i < 3 + 4; ++i) port.Reply("O");
  PlanDialog<TTranForm>([this](TTranForm& dialog) {
    dialog.SendTimeCheckBox->setChecked(false);
    // The answer is planned before the click because the warning comes up inside btSendClick.
    prompt.PlanAnswer(PromptAnswer::Send);
    dialog.btSendClick();
    ASSERT_FALSE(prompt.Recorded().empty());
    EXPECT_EQ(prompt.Recorded()[0].caption, "Check before sending");
    EXPECT_EQ(prompt.Recorded()[0].text,
              "Warning: South is blank Sun 00:00\u201306:00\n\nSend: everything is sent as it is. Cancel: nothing is "
              "sent.");
    // A warning does not skip the site: after Send it counts as fully sent.
    EXPECT_EQ(prompt.MessageTexts().back(), "Transmit over: 1 of 1 site took every message and table.");
  });
  form->TransmitClick();
  EXPECT_NE(port.Written().find("one.msg"), std::string::npos);
}

TEST_F(TransmitFormTest, NothingIsSentWhenTheCheckKeepsBackEverySite) {
  StartWithSites();
  // comports.ini maps COM2 to a device that does not exist, so North, the only site selected,
  // fails the check.
  WriteBytes(folder / "comports.ini", Bytes("COM2=/dev/no-such-sign-device\n"));
  SelectSite(0);  // North, on COM 2
  PlanDialog<TTranForm>([this](TTranForm& dialog) {
    dialog.btSendClick();
    ASSERT_EQ(prompt.Recorded().size(), 1u);
    // With every site kept back, the question offers only Ok, and no port is ever opened.
    EXPECT_EQ(prompt.Recorded()[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(prompt.Recorded()[0].text,
              "Not sent: Site \"North\": COM2 leads to /dev/no-such-sign-device, which does not exist.\n\nNothing can "
              "be sent.");
  });
  form->TransmitClick();
  EXPECT_TRUE(port.Trace().empty());
}

TEST_F(TransmitFormTest, CancelDuringARunStopsItAfterTheCurrentBlocksAnswer) {
  StartWithSites();
  SelectSite(0);  // North: one.msg, two.msg
  for (int i = 0; i < 8; ++i) port.Reply("O");
  PlanDialog<TTranForm>([](TTranForm& dialog) {
    dialog.SendTimeCheckBox->setChecked(false);
    // A click on Cancel, waiting in the queue: the run takes it at its first chance to repaint.
    const QPointF centre = QRectF(dialog.btCancel->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QCoreApplication::postEvent(dialog.btCancel, new QMouseEvent(type, centre, dialog.btCancel->mapToGlobal(centre),
                                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
    dialog.btSendClick();
    const std::vector<std::string> lines = Lines(*dialog.MonitorText);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Cancel: the transmission stops after the current block's answer."),
              lines.end());
    EXPECT_EQ(lines.back(), "Transmit over: 0 of 1 site took every message and table. Not so: North (stopped).");
    EXPECT_TRUE(dialog.isVisible());  // Cancel during a run stops it and keeps the dialog
    EXPECT_TRUE(dialog.btCancel->isEnabled());
  });
  form->TransmitClick();
  // one.msg went out and two.msg did not: the run stopped between the two messages.
  EXPECT_EQ(port.Written().find("two.msg"), std::string::npos);
  EXPECT_NE(port.Written().find("one.msg"), std::string::npos);
  // A stopped run still closes its port, and closing is the last port call.
  EXPECT_EQ(port.Trace().back(), "close 2");
  EXPECT_FALSE(port.IsOpen(2));
}

TEST_F(TransmitFormTest, ChineseCaptionsForLanguageOne) {
  // Language 1 switches both the transmit dialog and the LED manager to the captions checked here.
  StartWithSites(1);
  PlanDialog<TTranForm>([](TTranForm& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), " 通讯...");
    EXPECT_EQ(dialog.ScopeBox->title().toStdString(), " 通讯选择 ");
    EXPECT_EQ(dialog.btSend->text().toStdString(), " 发送 ");
    EXPECT_EQ(dialog.CurrSite->text().toStdString(), " 当前站点 ");
    EXPECT_EQ(dialog.ParallelCheckBox->text().toStdString(), " 各端口并行发送 ");
    EXPECT_EQ(dialog.SelectionLabel->text().toStdString(), "当前站点：North");
  });
  form->TransmitClick();
  PlanDialog<TCommuSetup>([](TCommuSetup& dialog) {
    EXPECT_EQ(dialog.SendDate->text().toStdString(), "发送时间与日期");
    EXPECT_EQ(dialog.TargetIdLabel->text().toStdString(), "目标ID");
    EXPECT_EQ(dialog.CancelButton->text().toStdString(), " 取消");
  });
  form->LedManagerClick();
}

TEST_F(TransmitFormTest, TheLedManagerStoresTheDefaultPortOnOk) {
  StartWithSites();
  PlanDialog<TCommuSetup>([](TCommuSetup& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Communication Setup & Led Panel Scheduler ");
    // The store's default port 2 shows as "COM 3".
    EXPECT_EQ(dialog.DefaultPortList->currentText().toStdString(), "COM 3");
    EXPECT_FALSE(dialog.TestBox->isEnabled());
    EXPECT_FALSE(dialog.GetMemoryButton->isEnabled());
    EXPECT_TRUE(dialog.ClockTimer->isActive());
    dialog.SetClock([] { return kSunday; });
    // ClockTick with the fixed Sunday clock puts " SUN" at the end of the clock label.
    dialog.ClockTick();
    EXPECT_TRUE(dialog.ClockLabel->text().endsWith(" SUN"));
    dialog.DefaultPortList->setCurrentIndex(0);
    // Ok stops the clock timer and stores index 0 as the default port. The main window counts this
    // as an unsaved change.
    dialog.OkClick();
    EXPECT_FALSE(dialog.ClockTimer->isActive());
  });
  form->LedManagerClick();
  EXPECT_EQ(Store().DefaultPort(), 0);
  EXPECT_TRUE(form->ChangedFlag());
  EXPECT_TRUE(form->SaveButton->isEnabled());
}

TEST_F(TransmitFormTest, TheLedManagerAsksChecksAndSends) {
  StartWithSites();
  PlanDialog<TCommuSetup>([this](TCommuSetup& dialog) {
    // Clear Memory with Z00 asks twice; a Cancel at the second question sends nothing.
    prompt.PlanAnswer(PromptAnswer::Ok);
    prompt.PlanAnswer(PromptAnswer::Cancel);
    dialog.ClearMemoryClick();
    EXPECT_EQ(prompt.MessageTexts(),
              (std::vector<std::string>{"Notice!!!  Are you sure to clear memory of sign? ",
                                        "Notice!!!  Operate to All Sign(\"Z00\")!!!,Are you sure?!"}));
    EXPECT_TRUE(port.Writes().empty());
    prompt.Forget();
    prompt.PlanAnswer(PromptAnswer::Ok);
    prompt.PlanAnswer(PromptAnswer::Ok);
    dialog.ClearMemoryClick();
    // Two Oks send five writes.
    EXPECT_EQ(port.Writes(), (std::vector<std::string>{"]!Z00", "]\"", "X", "", "]$"}));

    // A new address for one sign goes without a question.
    prompt.Forget();
    // A three-character target and a three-character new ID: Send ID writes five strings with no
    // question.
    dialog.EditTarget->setText("BFF");
    dialog.NewIdEdit->setText("A01");
    dialog.SendIDClick();
    EXPECT_TRUE(prompt.Recorded().empty());
    const auto writes = port.Writes();
    EXPECT_EQ(std::vector<std::string>(writes.end() - 5, writes.end()),
              (std::vector<std::string>{"]!BFF", "]\"", "P", "A01", "]$"}));
    // The LED manager sends on the default port, COM 3, and closes it after each command.
    EXPECT_EQ(port.Trace().back(), "close 3");

    // Length errors send nothing.
    const std::size_t before = port.Writes().size();
    // A two-character target and a five-character new ID each stop their command with an error
    // message before any write.
    dialog.EditTarget->setText("Z0");
    dialog.SendDateClick();
    dialog.EditTarget->setText("BFF");
    dialog.NewIdEdit->setText("A0001");
    dialog.SendIDClick();
    EXPECT_EQ(prompt.MessageTexts(),
              (std::vector<std::string>{"Error in Target ID.", "Error in New ID., Id. composed by 3 chars"}));
    EXPECT_EQ(port.Writes().size(), before);

    // A port that does not open says so, with its reason.
    prompt.Forget();
    // FailOpen makes the next open of port 3 fail. The message carries the scripted reason after
    // the fixed text.
    port.FailOpen(3);
    dialog.SendDateClick();
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Serial port can't open!\nscripted open failure"});
  });
  form->LedManagerClick();
}

TEST_F(TransmitFormTest, ThePortListsSayWhereEachPortLeads) {
  StartWithSites();
  // COM1 is not in comports.ini and keeps /dev/ttyS0. COM2 leads to a network address. "relative"
  // makes COM3 unusable, and the tip says why.
  WriteBytes(folder / "comports.ini", Bytes("COM2=tcp://sign-server:10001\nCOM3=relative\n"));
  const auto tip = [](const QComboBox& box, int index) {
    return box.itemData(index, Qt::ToolTipRole).toString().toStdString();
  };
  PlanDialog<TCommuSetup>([&](TCommuSetup& dialog) {
    EXPECT_EQ(tip(*dialog.DefaultPortList, 0), "COM1 leads to /dev/ttyS0");
    EXPECT_EQ(tip(*dialog.DefaultPortList, 1), "COM2 leads to tcp://sign-server:10001");
    EXPECT_TRUE(tip(*dialog.DefaultPortList, 2).starts_with("COM3 cannot be used: "))
        << tip(*dialog.DefaultPortList, 2);
    // The list's own tooltip is the tip of its current item, here the default port COM 3.
    EXPECT_EQ(dialog.DefaultPortList->toolTip().toStdString(),
              tip(*dialog.DefaultPortList, 2));  // the default port, COM 3
  });
  form->LedManagerClick();
  PlanDialog<TSiteEditorForm>([&](TSiteEditorForm& editor) {
    // The site editor's list begins with Default, which has no tip, so COM2 sits at index 2.
    EXPECT_EQ(tip(*editor.PortList, 0), "");  // Default
    EXPECT_EQ(tip(*editor.PortList, 2), "COM2 leads to tcp://sign-server:10001");
    EXPECT_EQ(editor.PortList->toolTip().toStdString(), "COM2 leads to tcp://sign-server:10001");  // North's port
  });
  form->SiteEditorClick();
}

TEST_F(TransmitFormTest, TheNewIdFieldMattersOnlyToReplaceNewId) {
  StartWithSites();
  PlanDialog<TCommuSetup>([this](TCommuSetup& dialog) {
    // A new address the code page cannot hold stops only the command that sends it.
    dialog.EditTarget->setText("BFF");
    // These characters do not fit the code page. Only Send ID, which sends the new ID, refuses
    // them.
    dialog.NewIdEdit->setText("北北北");
    dialog.SendDateClick();
    EXPECT_TRUE(prompt.Recorded().empty());
    // Send Date ignores the new ID: 15 writes, no message.
    EXPECT_EQ(port.Writes().size(), 15u);
    prompt.PlanAnswer(PromptAnswer::Ok);
    // With target BFF, Clear Memory asks only the first question. Its five writes bring the total
    // to 20.
    dialog.ClearMemoryClick();
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Notice!!!  Are you sure to clear memory of sign? "});
    EXPECT_EQ(port.Writes().size(), 20u);
    prompt.Forget();
    dialog.SendIDClick();
    ASSERT_EQ(prompt.MessageTexts().size(), 1u);
    // rfind(..., 0) == 0 checks that the message begins with the quoted ID.
    EXPECT_EQ(prompt.MessageTexts().front().rfind("\"北北北\" can't be stored", 0), 0u);
    EXPECT_EQ(port.Writes().size(), 20u);
  });
  form->LedManagerClick();
}

}  // namespace
