// Panel Scheduler over the transmission history headless: each site's state in the site tree and the status
// line, the resend of what failed or changed, runs that end at the check, and the History window.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "history/history_database.h"
#include "history/site_state.h"
#include "scheduler/forms/site_state_look.h"
#include "scheduler/forms/t_history_form.h"
#include "scheduler/forms/t_tran_form.h"
#include "tests/scheduler/forms/transmit_form_fixture.h"

namespace {

// The replies of one group run of Coast, a block a message: North's two messages and four tables, South's one
// and four tables.
constexpr int kNorthReplies = 2 + 4;
constexpr int kSouthReplies = 1 + 4;
// What South's sign answers when it rejects its first block every time it is sent.
constexpr int kRejections = 11;

class HistoryFormTest : public TransmitFormTest {
 protected:
  // Sends the group Coast in the Transmit dialog, without the time; returns the monitor's lines.
  std::vector<std::string> SendGroup(bool onlyChanged = false) {
    std::vector<std::string> lines;
    PlanDialog<TTranForm>([&](TTranForm& dialog) {
      dialog.CurrGrp->setChecked(true);
      dialog.SendTimeCheckBox->setChecked(false);
      dialog.OnlyChangedCheckBox->setChecked(onlyChanged);
      dialog.SetTiming({.answerTimeoutMs = 100, .sliceMs = 20});
      dialog.ClearClick();
      dialog.btSendClick();
      lines = Lines(*dialog.MonitorText);
    });
    form->TransmitClick();
    return lines;
  }
  void NorthTakesEverything() {
    for (int i = 0; i < kNorthReplies; ++i) port.Reply("O");
  }
  void SouthTakesEverything() {
    for (int i = 0; i < kSouthReplies; ++i) port.Reply("O");
  }
  void SouthRejectsEverything() {
    for (int i = 0; i < kRejections; ++i) port.Reply("N");
  }
  // Rewrites a message file with other text, as Panel Writer would.
  void EditMessage(const char* name) {
    ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("edited", {}), MessageFolder(folder.Path()) / name));
  }

  std::vector<RunRow> Runs() {
    OpenedHistory opened = HistoryDatabase::Open(folder.Path());
    EXPECT_TRUE(opened.database.has_value()) << opened.notice;
    auto runs = opened.database->Runs(std::nullopt, 0);
    EXPECT_TRUE(runs) << runs.Reason();
    return runs ? *runs : std::vector<RunRow>{};
  }
  std::vector<SiteRunRow> SitesOfNewestRun() {
    OpenedHistory opened = HistoryDatabase::Open(folder.Path());
    const std::vector<RunRow> runs = Runs();
    if (runs.empty()) return {};
    auto sites = opened.database->SitesOfRun(runs.front().id);
    EXPECT_TRUE(sites) << sites.Reason();
    return sites ? *sites : std::vector<SiteRunRow>{};
  }

  // What the site tree shows of the member at position: its tip, and whether its mark and colour are those
  // of the state.
  std::string Tip(int position) { return form->SiteTree->topLevelItem(position)->toolTip(0).toStdString(); }
  void ExpectLook(int position, SiteStateKind kind) {
    const QTreeWidgetItem& node = *form->SiteTree->topLevelItem(position);
    EXPECT_EQ(node.icon(0).cacheKey(), StateIcon(kind).cacheKey()) << Tip(position);
    if (StateColour(kind).isValid()) {
      EXPECT_EQ(node.foreground(0).color(), StateColour(kind)) << Tip(position);
    } else {
      EXPECT_FALSE(node.data(0, Qt::ForegroundRole).isValid()) << Tip(position);
    }
  }
  std::string StatusLine() { return form->SiteStateLine->text().toStdString(); }
};

bool StartsEnds(const std::string& text, std::string_view start, std::string_view end) {
  return text.starts_with(start) && text.ends_with(end);
}

TEST_F(HistoryFormTest, TheSiteTreeAndTheStatusLineShowEachSitesState) {
  StartWithSites();
  SelectGroup(1);
  SelectSite(0);
  for (int position : {0, 1}) {
    EXPECT_EQ(Tip(position), "never sent");
    ExpectLook(position, SiteStateKind::NeverSent);
  }
  EXPECT_EQ(StatusLine(), "never sent");

  NorthTakesEverything();
  SouthRejectsEverything();
  SendGroup();
  EXPECT_TRUE(StartsEnds(Tip(0), "up to date since ", ", 2 messages")) << Tip(0);
  ExpectLook(0, SiteStateKind::UpToDate);
  EXPECT_TRUE(StartsEnds(Tip(1), "failed on ", " at message one.msg: the sign rejected one block 11 times")) << Tip(1);
  ExpectLook(1, SiteStateKind::Failed);
  // The run leaves its last site selected, and the status line follows the selection.
  EXPECT_EQ(StatusLine(), Tip(1));
  SelectSite(0);
  EXPECT_EQ(StatusLine(), Tip(0));

  // A file Panel Writer changed shows when the window looks again (as it does when it is activated).
  EditMessage("two.msg");
  form->RefreshSiteStates();
  EXPECT_TRUE(StartsEnds(Tip(0), "changed since ", ": message two.msg")) << Tip(0);
  ExpectLook(0, SiteStateKind::ChangedSince);
  EXPECT_EQ(StatusLine(), Tip(0));
  // Looking at the history says nothing of it while it is sound.
  for (const std::string& text : prompt.MessageTexts()) EXPECT_EQ(text.find("history"), std::string::npos) << text;
}

TEST_F(HistoryFormTest, ResendSendsOnlyTheSitesThatFailedChangedOrWereNeverSent) {
  StartWithSites();
  SelectGroup(1);
  NorthTakesEverything();
  SouthTakesEverything();
  SendGroup();
  ASSERT_TRUE(StartsEnds(Tip(1), "up to date since ", ", 1 message")) << Tip(1);
  EditMessage("two.msg");  // North's alone

  NorthTakesEverything();
  prompt.Forget();
  PlanDialog<TTranForm>([](TTranForm& dialog) {
    // The command chooses the group and the option.
    EXPECT_TRUE(dialog.CurrGrp->isChecked());
    EXPECT_TRUE(dialog.OnlyChangedCheckBox->isChecked());
    EXPECT_TRUE(dialog.OnlyChangedCheckBox->isEnabled());
    EXPECT_EQ(dialog.OnlyChangedCheckBox->text().toStdString(), "Only sites that failed, changed or were never sent");
    dialog.SendTimeCheckBox->setChecked(false);
    dialog.ClearClick();
    dialog.btSendClick();
    const std::vector<std::string> lines = Lines(*dialog.MonitorText);
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Site name............North"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), " Site name............South"), lines.end());
  });
  form->ResendClick();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Transmit over: 1 of 1 site took every message and "
                                                            "table. 1 site was skipped as up to date."});
  EXPECT_TRUE(Tip(0).starts_with("up to date since ")) << Tip(0);
  EXPECT_EQ(Runs().front().start.upToDateSkipped, 1);

  // Everything up to date: nothing goes, and the summary says why.
  prompt.Forget();
  const std::size_t written = port.Written().size();
  SendGroup(true);
  EXPECT_EQ(prompt.MessageTexts(),
            std::vector<std::string>{"Transmit over: no site was sent. 2 sites were skipped as up to date."});
  EXPECT_EQ(port.Written().size(), written);

  // Current Site has no such choice.
  PlanDialog<TTranForm>([](TTranForm& dialog) {
    dialog.CurrSite->setChecked(true);
    EXPECT_FALSE(dialog.OnlyChangedCheckBox->isEnabled());
  });
  form->TransmitClick();
}

TEST_F(HistoryFormTest, ARunThatEndsAtTheCheckIsRecordedWithWhyEachSiteWasNotSent) {
  struct Case {
    std::string name;
    bool group;
    std::function<void()> prepare;
    std::optional<PromptAnswer> answer;  // to the check's box with Send and Cancel
    std::string summary;
    std::vector<std::tuple<std::string, SiteResult, std::string>> sites;  // name, result, start of the reason
  };
  const std::string missing = "Site \"South\", message \"gone.msg\": the file ";
  const Case cases[] = {
      {"cancelled after the check",
       true,
       [this] { ASSERT_TRUE(Store().AddMessage(1, "gone.msg").Ok()); },
       PromptAnswer::Cancel,
       "Nothing sent: cancelled after the check.",
       {{"North", SiteResult::NotReached, "cancelled after the check before sending"},
        {"South", SiteResult::Skipped, missing}}},
      {"nothing can be sent",
       false,
       [this] { WriteBytes(folder / "comports.ini", Bytes("COM2=/dev/no-such-sign-device\n")); },
       std::nullopt,
       "Nothing can be sent.",
       {{"North", SiteResult::Skipped, "Site \"North\": COM2 leads to /dev/no-such-sign-device"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    StartWithSites();
    SelectGroup(1);
    c.prepare();
    if (c.answer) prompt.PlanAnswer(*c.answer);
    PlanDialog<TTranForm>([&](TTranForm& dialog) {
      (c.group ? dialog.CurrGrp : dialog.CurrSite)->setChecked(true);
      dialog.btSendClick();
    });
    form->TransmitClick();
    EXPECT_TRUE(port.Trace().empty());
    const std::vector<RunRow> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].summary, c.summary);
    const std::vector<SiteRunRow> sites = SitesOfNewestRun();
    ASSERT_EQ(sites.size(), c.sites.size());
    for (std::size_t index = 0; index < sites.size(); ++index) {
      const auto& [name, result, reason] = c.sites[index];
      EXPECT_EQ(sites[index].report.site, name);
      EXPECT_EQ(sites[index].report.result, result) << OutcomeText(sites[index].report.result);
      EXPECT_TRUE(sites[index].report.reason.starts_with(reason)) << sites[index].report.reason;
    }
    // Not reaching a sign leaves its state as it was.
    EXPECT_EQ(Tip(0), "never sent");
    prompt.Forget();
  }
}

TEST_F(HistoryFormTest, TheHistoryWindowListsRunsNewestFirstWithEachSitesLinesAsTheMonitorShowedThem) {
  StartWithSites();
  PlanDialog<THistoryForm>([](THistoryForm& window) {
    EXPECT_EQ(window.RunList->topLevelItemCount(), 0);
    EXPECT_EQ(window.HistoryNote->text().toStdString(), "No transmission has been recorded yet.");
  });
  form->HistoryClick();
  EXPECT_FALSE(std::filesystem::exists(folder / "history.db")) << "looking creates nothing";

  SelectGroup(1);
  NorthTakesEverything();
  SouthTakesEverything();
  SendGroup();
  NorthTakesEverything();
  SouthRejectsEverything();
  const std::vector<std::string> monitor = SendGroup();
  // The monitor's lines of each site: from the rule before its name to the rule before the next site's.
  const auto siteLines = [&](const std::string& site, const std::string& next) {
    const auto first = std::find(monitor.begin(), monitor.end(), " Site name............" + site) - 1;
    const auto last = std::find(first, monitor.end(), next);
    return std::vector<std::string>(first, next.empty() ? monitor.end() : last - 1);
  };

  PlanDialog<THistoryForm>([&](THistoryForm& window) {
    EXPECT_TRUE(window.HistoryNote->isHidden());
    ASSERT_EQ(window.RunList->topLevelItemCount(), 2);
    const auto cell = [](QTreeWidget& list, int row, int column) {
      return list.topLevelItem(row)->text(column).toStdString();
    };
    EXPECT_EQ(window.RunList->headerItem()->text(5).toStdString(), "Result");
    EXPECT_EQ(cell(*window.RunList, 0, 5), "1 of 2 sites took everything");
    EXPECT_EQ(cell(*window.RunList, 1, 5), "2 of 2 sites took everything");
    for (int row : {0, 1}) {
      EXPECT_EQ(cell(*window.RunList, row, 2), "Panel Scheduler");
      EXPECT_EQ(cell(*window.RunList, row, 3), "sequential");
      EXPECT_EQ(cell(*window.RunList, row, 4), "group Coast");
    }
    // The newest run is chosen, with its sites.
    ASSERT_EQ(window.SiteList->topLevelItemCount(), 2);
    EXPECT_EQ(cell(*window.SiteList, 0, 0), "North");
    EXPECT_EQ(cell(*window.SiteList, 0, 1), "took everything: 2 messages on COM2 (/dev/ttyS1)");
    EXPECT_EQ(cell(*window.SiteList, 1, 1),
              "failed at message one.msg: the sign rejected one block 11 times on COM3 (/dev/ttyS2)");
    window.SiteList->setCurrentItem(window.SiteList->topLevelItem(0));
    const std::vector<std::string> north = Lines(*window.MonitorLines);
    EXPECT_EQ(std::vector<std::string>(north.begin(), north.end() - 1),
              siteLines("North", " Site name............South"));
    window.SiteList->setCurrentItem(window.SiteList->topLevelItem(1));
    const std::vector<std::string> south = Lines(*window.MonitorLines);
    const std::vector<std::string> shown = siteLines("South", " Transmit over!");
    ASSERT_GE(south.size(), shown.size());
    EXPECT_EQ(std::vector<std::string>(south.begin(), south.begin() + static_cast<std::ptrdiff_t>(shown.size())),
              shown);

    // The older run, all took everything.
    window.RunList->setCurrentItem(window.RunList->topLevelItem(1));
    ASSERT_EQ(window.SiteList->topLevelItemCount(), 2);
    EXPECT_EQ(cell(*window.SiteList, 1, 1), "took everything: 1 message on COM3 (/dev/ttyS2)");
    EXPECT_EQ(window.SiteList->topLevelItem(1)->icon(0).cacheKey(), ResultIcon(SiteResult::TookEverything).cacheKey());
  });
  form->HistoryClick();
}

TEST_F(HistoryFormTest, ADamagedHistoryIsSetAsideAndToldOnce) {
  WriteBytes(folder / "history.db", Bytes(std::string(4096, 'x')));
  StartWithSites();
  ASSERT_EQ(prompt.Recorded().size(), 1u);
  EXPECT_EQ(prompt.Recorded()[0].text, "The transmission history " + (folder / "history.db").string() +
                                           " was damaged; it is kept as history.db.damaged and a new history starts.");
  EXPECT_TRUE(std::filesystem::exists(folder / "history.db.damaged"));
  form->RefreshSiteStates();
  SelectGroup(1);
  EXPECT_EQ(prompt.Recorded().size(), 1u);
  EXPECT_EQ(Tip(0), "never sent");
}

TEST_F(HistoryFormTest, TheToolbarCarriesResendAndHistory) {
  StartWithSites();
  EXPECT_EQ(form->ResendButton->text().toStdString(), "Resend");
  EXPECT_EQ(form->HistoryButton->toolTip().toStdString(), "Transmission history");
  PlanDialog<THistoryForm>([](THistoryForm& window) { EXPECT_EQ(window.windowTitle().toStdString(), "History"); });
  form->HistoryButton->click();
  EXPECT_EQ(shownDialogs, std::vector<std::string>{"History"});
}

}  // namespace
