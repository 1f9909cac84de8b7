// Panel Scheduler's editors: the site editor, the group editor, the schedule dialog and the splash.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "scheduler/forms/t_group_editor_form.h"
#include "scheduler/forms/t_head_page.h"
#include "scheduler/forms/t_schedule_form.h"
#include "scheduler/forms/t_site_editor_form.h"
#include "scheduler/store/store_image_codec.h"
#include "scheduler/store/store_text.h"
#include "tests/scheduler/forms/scheduler_fixture.h"

namespace {

std::vector<std::string> ListTexts(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.count(); ++row) texts.push_back(list.item(row)->text().toStdString());
  return texts;
}

// Sites N, S and Depot; group East holds Depot and N; N and Depot each have a message.
void Sample(SiteStore& store) {
  for (const char* name : {"N", "S", "Depot"}) ASSERT_TRUE(store.AddSite(name, 0).Ok());
  ASSERT_TRUE(store.AddGroup("East").Ok());
  ASSERT_TRUE(store.SetGroup(1, "East", std::vector<int>{2, 0}).Ok());
  ASSERT_TRUE(store.AddMessage(0, "n.msg").Ok());
  ASSERT_TRUE(store.AddMessage(2, "depot.msg").Ok());
}

// The store starts empty here, so the name planned for the add prompt becomes site 0. The dialog's
// defaults are then written back unchanged: no dim-on choice (-1), dim-off at its last entry
// (144), dim level at the entry showing 62.5 (index 4) and port index 0.
TEST_F(SchedulerTest, TheSiteEditorOnANewSiteShowsTheDefaultsAndStoresNotSetAndNever) {
  Start();
  prompt.PlanInput("Depot");
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) {
    EXPECT_EQ(editor.windowTitle().toStdString(), "Site Edit");
    EXPECT_EQ(editor.AddressListEdit->text().toStdString(), "Z00");
    EXPECT_EQ(editor.DimLevelList->currentText().toStdString(), "62.5");
    EXPECT_EQ(editor.DimOnList->currentIndex(), -1);
    EXPECT_EQ(editor.DimOffList->currentText().toStdString(), "Never");
    EXPECT_FALSE(editor.DimOffList->isEnabled());
    EXPECT_EQ(editor.PortList->currentText().toStdString(), "Default");
    // 145 entries are the 144 ten-minute slots of a day plus one more at the end. So 08:00 is 480
    // / 10 = 48, and 23:50 is 143.
    EXPECT_EQ(editor.DimOnList->count(), 145);
    editor.btOkClick();
  });
  form->AddSiteClick();
  const SiteRecord& site = Store().Site(0);
  EXPECT_EQ(site.dimOnTime, -1);
  EXPECT_EQ(site.dimOffTime, 144);
  EXPECT_EQ(site.dimLevel, 4);
  EXPECT_EQ(site.port, 0);
}

// Works on the main form's own editor member without opening it as a dialog, so the combo signals
// alone must drive the dim-off list's state.
TEST_F(SchedulerTest, DimOnNeverSetsDimOffToNeverAndATimeEnablesItAgain) {
  Start();
  TSiteEditorForm& editor = *form->SiteEditorForm;
  editor.DimOnList->setCurrentIndex(12);
  EXPECT_TRUE(editor.DimOffList->isEnabled());
  editor.DimOffList->setCurrentIndex(30);
  // Choosing the last dim-on entry forces dim-off to its last entry (144) and disables it,
  // dropping the 30 chosen just before.
  editor.DimOnList->setCurrentIndex(144);
  EXPECT_FALSE(editor.DimOffList->isEnabled());
  EXPECT_EQ(editor.DimOffList->currentIndex(), 144);
  editor.DimOnList->setCurrentIndex(0);
  EXPECT_TRUE(editor.DimOffList->isEnabled());
}

// Each refused OK keeps the script running in the same dialog, so one show tries every bad input
// in turn. The prompts collected at the end must come in exactly this order.
TEST_F(SchedulerTest, TheSiteEditorChecksTheNameAndStoresWhatWasChosen) {
  SaveStoreFirst(Sample);
  Start();
  SelectGroup(1);  // Depot, N
  // Row 1 of group East is N, which is site position 0 in the store.
  SelectSite(1);
  PlanDialog<TSiteEditorForm>([&](TSiteEditorForm& editor) {
    EXPECT_EQ(editor.NameEdit->text().toStdString(), "N");
    editor.NameEdit->setText("");
    editor.btOkClick();
    editor.NameEdit->setText("Depot");
    editor.btOkClick();
    // A duplicate-name refusal puts the name back to what the dialog showed, not to the text just
    // typed.
    EXPECT_EQ(editor.NameEdit->text().toStdString(), "N");  // the name at the show is back
    editor.NameEdit->setText("北");
    editor.btOkClick();
    EXPECT_EQ(Store().SiteName(0), "N");
    editor.NameEdit->setText("North");
    // An address list the sign would misread is refused with the reason.
    editor.AddressListEdit->setText("A01]B02");
    editor.btOkClick();
    // The tab is character 5 counted from 1 (A, 0, 1, comma, tab), which the expected message
    // reports.
    editor.AddressListEdit->setText("A01,\tB02");
    editor.btOkClick();
    // Both address refusals leave the stored list at the new-site default.
    EXPECT_EQ(Store().AddressList(0), "Z00");
    editor.AddressListEdit->setText("A01,B02");
    editor.DimLevelList->setCurrentIndex(7);
    editor.DimOnList->setCurrentIndex(120);
    editor.DimOffList->setCurrentIndex(36);
    editor.PortList->setCurrentIndex(3);
    // Only this final OK stores anything. Every field is stored as the combo's index itself, as
    // the vector check below shows.
    editor.btOkClick();
  });
  form->SiteEditorClick();
  EXPECT_EQ(
      prompt.MessageTexts(),
      (std::vector<std::string>{"Name empty,Please input a valid name!", "Same site name existed!",
                                "\"北\" can't be stored: the character \"北\" is not in code page WINDOWS-1252.",
                                "Character 4 of the address list is ']', which the sign reads as the start of a "
                                "command: it would take another command than the one sent.",
                                "Character 5 of the address list is the control byte 0x09, which has no place in an "
                                "address: the sign would misread the command."}));
  const SiteRecord& site = Store().Site(0);
  EXPECT_EQ(Store().SiteName(0), "North");
  EXPECT_EQ(Store().AddressList(0), "A01,B02");
  EXPECT_EQ((std::vector<int>{site.dimLevel, site.dimOnTime, site.dimOffTime, site.port}),
            (std::vector<int>{7, 120, 36, 3}));
  EXPECT_EQ(form->SiteTree->currentItem()->text(0).toStdString(), "North");
  // A change made in the editor is a change to save, however the editor was opened.
  EXPECT_TRUE(form->ChangedFlag());
}

// A cancelled editor must not raise the changed flag, while a confirmed one must. The exit prompt
// then saves because it is answered Yes.
TEST_F(SchedulerTest, AnEditorOpenedFromTheMenuAsksToSaveItsChangeAtExit) {
  SaveStoreFirst(Sample);
  Start();
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) { editor.reject(); });
  form->SiteEditorClick();
  EXPECT_FALSE(form->ChangedFlag());  // cancelled: nothing changed
  SelectGroup(1);
  PlanDialog<TGroupEditorForm>([](TGroupEditorForm& editor) {
    editor.NameEdit->setText("West");
    editor.btOKClick();
  });
  form->GroupEditorClick();
  EXPECT_TRUE(form->ChangedFlag());
  // Clears the prompts recorded so far, so only the exit question is compared below.
  prompt.Forget();
  prompt.PlanAnswer(PromptAnswer::Yes);
  EXPECT_TRUE(form->FormClose());
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Save change ?"});
  // Loading a separate store from the folder proves the rename reached the saved file.
  SiteStore saved;
  ASSERT_TRUE(saved.LoadStore(folder.Path()));
  EXPECT_EQ(saved.GroupName(1), "West");
}

// With no selection change, the editor opens on the first site. Confirming its unchanged name must
// not trip the same-name check.
TEST_F(SchedulerTest, TheSiteEditorKeepsItsOwnNameWithoutTheDuplicateCheck) {
  SaveStoreFirst(Sample);
  Start();
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) { editor.btOkClick(); });
  form->SiteTreeDoubleClick();
  EXPECT_TRUE(prompt.Recorded().empty());
  EXPECT_EQ(Store().SiteName(0), "N");
  EXPECT_TRUE(form->ChangedFlag());  // the double-click does
}

// Each click refuses with its own prompt, and no dialog may be shown at all.
TEST_F(SchedulerTest, EditorsOpenedWithNothingSelectedRefuse) {
  SaveStoreFirst(Sample);
  Start();
  form->SiteTree->setCurrentItem(nullptr);
  form->SiteEditorClick();
  form->GroupTree->setCurrentItem(nullptr);
  form->GroupEditorClick();
  // No message was selected since Start, so the schedule refuses too.
  form->ScheduleClick();
  EXPECT_EQ(prompt.MessageTexts(),
            (std::vector<std::string>{"   Select a site first !   ", "   Select a group first !   ",
                                      "   Select a message first !   "}));
  EXPECT_TRUE(shownDialogs.empty());
}

TEST_F(SchedulerTest, TheGroupEditorAddsASiteOnceAndRebuildsTheMembers) {
  SaveStoreFirst(Sample);
  Start();
  SelectGroup(1);
  PlanDialog<TGroupEditorForm>([](TGroupEditorForm& editor) {
    EXPECT_EQ(ListTexts(*editor.AllSitesList), (std::vector<std::string>{"N", "S", "Depot"}));
    EXPECT_EQ(ListTexts(*editor.MembersList), (std::vector<std::string>{"Depot", "N"}));
    // Row 1 is S. The second Select must not add it again.
    editor.AllSitesList->setCurrentRow(1);
    editor.btSelectClick();
    editor.btSelectClick();
    // Row 0 of the members is Depot, leaving N and then S, appended in that order.
    editor.MembersList->setCurrentRow(0);
    editor.btUnselectClick();
    // The root group's name counts as a duplicate, so this OK is refused and the second one stores
    // "Eastern".
    editor.NameEdit->setText("[All Sites]");
    editor.btOKClick();
    editor.NameEdit->setText("Eastern");
    editor.btOKClick();
  });
  form->GroupTreeDoubleClick();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Same group name existed!"});
  EXPECT_EQ(Store().GroupName(1), "Eastern");
  EXPECT_EQ(Store().MemberCount(1), 2);
  EXPECT_EQ(Store().SiteOfMember(1, 0), 0);
  EXPECT_EQ(Store().SiteOfMember(1, 1), 1);
  // After the edit, the site tree shows the edited group's members.
  EXPECT_EQ(NodeTexts(*form->GroupTree), (std::vector<std::string>{"[All Sites]", "Eastern"}));
  EXPECT_EQ(NodeTexts(*form->SiteTree), (std::vector<std::string>{"N", "S"}));
}

// No group is selected, so the editor opens on the root group, position 0. The encoded store image
// taken before is compared byte for byte afterwards.
TEST_F(SchedulerTest, TheGroupEditorLeavesTheRootGroupAsItIs) {
  SaveStoreFirst(Sample);
  Start();
  const auto before = EncodeStoreImage(Store().Image());
  PlanDialog<TGroupEditorForm>([](TGroupEditorForm& editor) {
    editor.MembersList->setCurrentRow(0);
    editor.btUnselectClick();
    editor.NameEdit->setText("Everything");
    editor.btOKClick();
    // On the root group, OK ends with the dialog hidden.
    EXPECT_FALSE(editor.isVisible());
  });
  form->GroupEditorClick();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Group \"[All Sites]\" can't be changed by user!"});
  EXPECT_EQ(EncodeStoreImage(Store().Image()), before);
  EXPECT_EQ(NodeTexts(*form->GroupTree).front(), "[All Sites]");
}

TEST_F(SchedulerTest, TheGroupEditorTellsApartSitesWhoseNamesShowAlike) {
  // Big5 names read in Windows-1252 after a language change: both lead bytes are undefined there.
  SaveStoreFirst([](SiteStore& store) {
    ASSERT_TRUE(store.AddSite("\x81@", 0).Ok());
    ASSERT_TRUE(store.AddSite("\x8D@", 0).Ok());
    ASSERT_TRUE(store.AddGroup("Both").Ok());
  });
  Start();
  SelectGroup(1);
  PlanDialog<TGroupEditorForm>([](TGroupEditorForm& editor) {
    // Rows 0, 1, 1: the repeated row must still yield one member. The two names look alike on
    // screen, so the match must go by site position rather than by shown text.
    for (int row : {0, 1, 1}) {
      editor.AllSitesList->setCurrentRow(row);
      editor.btSelectClick();
    }
    editor.btOKClick();
  });
  form->GroupEditorClick();
  ASSERT_EQ(Store().MemberCount(1), 2);
  EXPECT_EQ(Store().SiteOfMember(1, 0), 0);
  EXPECT_EQ(Store().SiteOfMember(1, 1), 1);
}

// The record starts with reserved at -1. A plain OK stores 127 (all seven day bits), start 144
// (Allday), stop 143 (23:50) and reserved 0.
TEST_F(SchedulerTest, ScheduleOkOnANewRecordStoresTheDefaultsAndClearsTheReservedField) {
  SaveStoreFirst(Sample);
  Start();
  SelectMessage(0);
  PlanDialog<TScheduleForm>([](TScheduleForm& dialog) {
    for (QCheckBox* day : {dialog.SundayBox, dialog.MondayBox, dialog.TuesdayBox, dialog.WednesdayBox,
                           dialog.ThursdayBox, dialog.FridayBox, dialog.SaturdayBox}) {
      EXPECT_TRUE(day->isChecked());
    }
    EXPECT_EQ(dialog.StartList->currentText().toStdString(), "Allday");
    EXPECT_EQ(dialog.StopList->currentText().toStdString(), "23:50");
    // The start list has two entries beyond the 144 times: index 144 is Allday and 145 is Never.
    // The stop list has only the times.
    EXPECT_EQ(dialog.StartList->count(), 146);
    EXPECT_EQ(dialog.StopList->count(), 144);
    dialog.btOKClick();
  });
  EXPECT_EQ(Store().Message(0, 0).reserved, -1);
  form->MessageTreeDoubleClick();
  const MessageRecord& record = Store().Message(0, 0);
  EXPECT_EQ((std::vector<int>{record.dayMask, record.startTime, record.stopTime, record.reserved}),
            (std::vector<int>{127, 144, 143, 0}));
  EXPECT_TRUE(form->ChangedFlag());
}

TEST_F(SchedulerTest, TheScheduleSaysWhenItRunsPastMidnight) {
  SaveStoreFirst(Sample);
  Start();
  SelectMessage(0);
  PlanDialog<TScheduleForm>([](TScheduleForm& dialog) {
    struct Case {
      int start, stop;
      std::string note;
    };
    // 132 is 22:00 and 12 is 02:00, so that span wraps. An equal start and stop also counts as
    // wrapping. Allday and Never show no note whatever the stop is.
    const Case cases[] = {
        {132, 12, "(runs past midnight)"},
        {48, 105, ""},
        {60, 60, "(runs past midnight)"},
        {144, 0, ""},  // Allday
        {145, 0, ""},  // Never
        {0, 143, ""},
    };
    for (const Case& c : cases) {
      dialog.StartList->setCurrentIndex(c.start);
      dialog.StopList->setCurrentIndex(c.stop);
      EXPECT_EQ(dialog.MidnightLabel->text().toStdString(), c.note) << c.start << " " << c.stop;
    }
    EXPECT_EQ(dialog.MondayBox->toolTip().toStdString(), "Monday");
  });
  form->ScheduleClick();
}

TEST_F(SchedulerTest, TheLongTimeListsOpenAsAtMostTwentyRows) {
  SaveStoreFirst(Sample);
  Start();
  SelectMessage(0);
  // Opens the popup and divides its viewport height by the first row's height. The max with 1
  // avoids dividing by zero when rows report no height.
  const auto rowsShown = [](QComboBox& list) {
    list.showPopup();
    const QAbstractItemView& view = *list.view();
    const int rows = view.viewport()->height() / std::max(1, view.sizeHintForRow(0));
    list.hidePopup();
    return rows;
  };
  PlanDialog<TScheduleForm>([&](TScheduleForm& dialog) {
    EXPECT_LE(rowsShown(*dialog.StartList), 20);
    // The lower bound keeps a popup cut down to a few rows from passing.
    EXPECT_GE(rowsShown(*dialog.StartList), 10);
    EXPECT_LE(rowsShown(*dialog.StopList), 20);
  });
  form->ScheduleClick();
  PlanDialog<TSiteEditorForm>([&](TSiteEditorForm& editor) {
    EXPECT_LE(rowsShown(*editor.DimOnList), 20);
    EXPECT_LE(rowsShown(*editor.DimOffList), 20);
  });
  form->SiteEditorClick();
}

// Message 0 here belongs to the group's first member, Depot (site 2), not to N, which is first in
// the root. N's record must stay at 127.
TEST_F(SchedulerTest, ScheduleOfWeekdaysChangesTheSiteShownInAGroupNotTheRootPosition) {
  SaveStoreFirst(Sample);
  Start();
  SelectGroup(1);  // Depot first: site 2, while the root's first site is N
  SelectMessage(0);
  PlanDialog<TScheduleForm>([](TScheduleForm& dialog) {
    dialog.SundayBox->setChecked(false);
    dialog.SaturdayBox->setChecked(false);
    dialog.StartList->setCurrentIndex(48);
    dialog.StopList->setCurrentIndex(105);
    dialog.btOKClick();
  });
  form->ScheduleClick();
  const MessageRecord& depot = Store().Message(2, 0);
  // Sunday is bit 0 and Saturday bit 6. Clearing both from 127 leaves bits 1 to 5: 2 + 4 + 8 + 16
  // + 32 = 0x3E.
  EXPECT_EQ((std::vector<int>{depot.dayMask, depot.startTime, depot.stopTime, depot.reserved}),
            (std::vector<int>{0x3E, 48, 105, 0}));
  EXPECT_EQ(Store().Message(0, 0).dayMask, 127);
  const std::string line = form->ScheduleTree->topLevelItem(0)->text(0).toStdString();
  // Unset days show as dashes. 48 and 105 ten-minute steps are 08:00 and 17:30.
  EXPECT_EQ(line, " -12345-   08:00   17:30");
  EXPECT_EQ(form->ScheduleTree->topLevelItem(0)->toolTip(0).toStdString(),
            "Monday, Tuesday, Wednesday, Thursday, Friday; 08:00 to 17:30");
  EXPECT_EQ(form->MessageTree->topLevelItem(0)->text(0).toStdString(), "depot.msg");
}

// Cancel leaves both the day mask and the reserved field as they were loaded, including its -1.
TEST_F(SchedulerTest, ScheduleCancelLeavesTheRecord) {
  SaveStoreFirst(Sample);
  Start();
  SelectMessage(0);
  PlanDialog<TScheduleForm>([](TScheduleForm& dialog) {
    dialog.SundayBox->setChecked(false);
    dialog.btCancelClick();
  });
  form->ScheduleClick();
  EXPECT_EQ(Store().Message(0, 0).dayMask, 127);
  EXPECT_EQ(Store().Message(0, 0).reserved, -1);
}

// Language 1 is stored before the window starts, so the first two dialogs use its captions. After
// LanguageItemClick(2), the group editor shows the other set.
TEST_F(SchedulerTest, DialogsTakeTheirChineseCaptionsForLanguageOneOnly) {
  SaveStoreFirst([](SiteStore& store) {
    Sample(store);
    ASSERT_TRUE(store.SetLanguage(1).Ok());
  });
  Start();
  SelectMessage(0);
  PlanDialog<TScheduleForm>([](TScheduleForm& dialog) {
    EXPECT_EQ(dialog.TimesBox->title().toStdString(), "时间表");
    EXPECT_EQ(dialog.btOK->text().toStdString(), " 确 定 ");
  });
  form->ScheduleClick();
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) {
    EXPECT_EQ(editor.PropertiesBox->title().toStdString(), "站点属性");
    EXPECT_EQ(editor.AddressListLabel->text().toStdString(), "                 地址表");
  });
  form->SiteEditorClick();
  form->LanguageItemClick(2);
  PlanDialog<TGroupEditorForm>([](TGroupEditorForm& editor) {
    EXPECT_EQ(editor.NameLabel->text().toStdString(), "Group name:");
    EXPECT_EQ(editor.btSelect->text().toStdString(), "&Select >>");
  });
  form->GroupEditorClick();
}

// The zero-delay shot runs once exec's event loop is going, while the 3000 ms close timer is
// active. Restarting the timer at 0 fires its tick at once, which must accept the dialog and stop
// the timer.
TEST(SplashTest, TheSplashShowsItsVersionAndClosesWhenItsTimerRuns) {
  THeadPage splash(PANEL_BIN_DIR);
  EXPECT_EQ(splash.VersionLabel->text().toStdString(), "VER2.34.00");
  EXPECT_EQ(splash.CloseTimer->interval(), 3000);
  QTimer::singleShot(0, &splash, [&] {
    EXPECT_TRUE(splash.CloseTimer->isActive());
    splash.CloseTimer->setInterval(0);  // the tick itself, without waiting three seconds
    splash.CloseTimer->start();
  });
  EXPECT_EQ(splash.exec(), QDialog::Accepted);
  EXPECT_FALSE(splash.CloseTimer->isActive());
  EXPECT_FALSE(splash.isVisible());
}

}  // namespace
