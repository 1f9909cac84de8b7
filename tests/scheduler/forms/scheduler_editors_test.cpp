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

TEST_F(SchedulerTest, TheSiteEditorOnANewSiteShowsTheDefaultsAndStoresNotSetAndNever) {
  Start();
  prompt.PlanInput("Depot");
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) {
    EXPECT_EQ(editor.windowTitle().toStdString(), "Site Edit");
    EXPECT_EQ(editor.Edit2->text().toStdString(), "Z00");
    EXPECT_EQ(editor.ComboBox1->currentText().toStdString(), "62.5");
    EXPECT_EQ(editor.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(editor.ComboBox3->currentText().toStdString(), "Never");
    EXPECT_FALSE(editor.ComboBox3->isEnabled());
    EXPECT_EQ(editor.ComboBox4->currentText().toStdString(), "Default");
    EXPECT_EQ(editor.ComboBox2->count(), 145);
    editor.btOkClick();
  });
  form->AddSite1Click();
  const SiteRecord& site = Store().Site(0);
  EXPECT_EQ(site.dimOnTime, -1);
  EXPECT_EQ(site.dimOffTime, 144);
  EXPECT_EQ(site.dimLevel, 4);
  EXPECT_EQ(site.port, 0);
}

TEST_F(SchedulerTest, DimOnNeverSetsDimOffToNeverAndATimeEnablesItAgain) {
  Start();
  TSiteEditorForm& editor = *form->SiteEditorForm;
  editor.ComboBox2->setCurrentIndex(12);
  EXPECT_TRUE(editor.ComboBox3->isEnabled());
  editor.ComboBox3->setCurrentIndex(30);
  editor.ComboBox2->setCurrentIndex(144);
  EXPECT_FALSE(editor.ComboBox3->isEnabled());
  EXPECT_EQ(editor.ComboBox3->currentIndex(), 144);
  editor.ComboBox2->setCurrentIndex(0);
  EXPECT_TRUE(editor.ComboBox3->isEnabled());
}

TEST_F(SchedulerTest, TheSiteEditorChecksTheNameAndStoresWhatWasChosen) {
  SaveStoreFirst(Sample);
  Start();
  SelectGroup(1);  // Depot, N
  SelectSite(1);
  PlanDialog<TSiteEditorForm>([&](TSiteEditorForm& editor) {
    EXPECT_EQ(editor.Edit1->text().toStdString(), "N");
    editor.Edit1->setText("");
    editor.btOkClick();
    editor.Edit1->setText("Depot");
    editor.btOkClick();
    EXPECT_EQ(editor.Edit1->text().toStdString(), "N");  // the name at the show is back
    editor.Edit1->setText("北");
    editor.btOkClick();
    EXPECT_EQ(Store().SiteName(0), "N");
    editor.Edit1->setText("North");
    // An address list the sign would misread is refused with the reason.
    editor.Edit2->setText("A01]B02");
    editor.btOkClick();
    editor.Edit2->setText("A01,\tB02");
    editor.btOkClick();
    EXPECT_EQ(Store().AddressList(0), "Z00");
    editor.Edit2->setText("A01,B02");
    editor.ComboBox1->setCurrentIndex(7);
    editor.ComboBox2->setCurrentIndex(120);
    editor.ComboBox3->setCurrentIndex(36);
    editor.ComboBox4->setCurrentIndex(3);
    editor.btOkClick();
  });
  form->SiteEditor1Click();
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
  EXPECT_EQ(form->TreeView1->currentItem()->text(0).toStdString(), "North");
  // A change made in the editor is a change to save, however the editor was opened.
  EXPECT_TRUE(form->ChangedFlag());
}

TEST_F(SchedulerTest, AnEditorOpenedFromTheMenuAsksToSaveItsChangeAtExit) {
  SaveStoreFirst(Sample);
  Start();
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) { editor.reject(); });
  form->SiteEditor1Click();
  EXPECT_FALSE(form->ChangedFlag());  // cancelled: nothing changed
  SelectGroup(1);
  PlanDialog<TGroupEditorForm>([](TGroupEditorForm& editor) {
    editor.Edit1->setText("West");
    editor.btOKClick();
  });
  form->GroupEditor1Click();
  EXPECT_TRUE(form->ChangedFlag());
  prompt.Forget();
  prompt.PlanAnswer(PromptAnswer::Yes);
  EXPECT_TRUE(form->FormClose());
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Save change ?"});
  SiteStore saved;
  ASSERT_TRUE(saved.LoadStore(folder.Path()));
  EXPECT_EQ(saved.GroupName(1), "West");
}

TEST_F(SchedulerTest, TheSiteEditorKeepsItsOwnNameWithoutTheDuplicateCheck) {
  SaveStoreFirst(Sample);
  Start();
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) { editor.btOkClick(); });
  form->TreeView1DblClick();
  EXPECT_TRUE(prompt.Recorded().empty());
  EXPECT_EQ(Store().SiteName(0), "N");
  EXPECT_TRUE(form->ChangedFlag());  // the double-click does
}

TEST_F(SchedulerTest, EditorsOpenedWithNothingSelectedRefuse) {
  SaveStoreFirst(Sample);
  Start();
  form->TreeView1->setCurrentItem(nullptr);
  form->SiteEditor1Click();
  form->TreeView2->setCurrentItem(nullptr);
  form->GroupEditor1Click();
  form->Schedule1Click();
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
    EXPECT_EQ(ListTexts(*editor.ListBox1), (std::vector<std::string>{"N", "S", "Depot"}));
    EXPECT_EQ(ListTexts(*editor.ListBox2), (std::vector<std::string>{"Depot", "N"}));
    editor.ListBox1->setCurrentRow(1);
    editor.btSelectClick();
    editor.btSelectClick();
    editor.ListBox2->setCurrentRow(0);
    editor.btUnselectClick();
    editor.Edit1->setText("[All Sites]");
    editor.btOKClick();
    editor.Edit1->setText("Eastern");
    editor.btOKClick();
  });
  form->TreeView2DblClick();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Same group name existed!"});
  EXPECT_EQ(Store().GroupName(1), "Eastern");
  EXPECT_EQ(Store().MemberCount(1), 2);
  EXPECT_EQ(Store().SiteOfMember(1, 0), 0);
  EXPECT_EQ(Store().SiteOfMember(1, 1), 1);
  EXPECT_EQ(NodeTexts(*form->TreeView2), (std::vector<std::string>{"[All Sites]", "Eastern"}));
  EXPECT_EQ(NodeTexts(*form->TreeView1), (std::vector<std::string>{"N", "S"}));
}

TEST_F(SchedulerTest, TheGroupEditorLeavesTheRootGroupAsItIs) {
  SaveStoreFirst(Sample);
  Start();
  const auto before = EncodeStoreImage(Store().Image());
  PlanDialog<TGroupEditorForm>([](TGroupEditorForm& editor) {
    editor.ListBox2->setCurrentRow(0);
    editor.btUnselectClick();
    editor.Edit1->setText("Everything");
    editor.btOKClick();
    EXPECT_FALSE(editor.isVisible());
  });
  form->GroupEditor1Click();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Group \"[All Sites]\" can't be changed by user!"});
  EXPECT_EQ(EncodeStoreImage(Store().Image()), before);
  EXPECT_EQ(NodeTexts(*form->TreeView2).front(), "[All Sites]");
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
    for (int row : {0, 1, 1}) {
      editor.ListBox1->setCurrentRow(row);
      editor.btSelectClick();
    }
    editor.btOKClick();
  });
  form->GroupEditor1Click();
  ASSERT_EQ(Store().MemberCount(1), 2);
  EXPECT_EQ(Store().SiteOfMember(1, 0), 0);
  EXPECT_EQ(Store().SiteOfMember(1, 1), 1);
}

TEST_F(SchedulerTest, ScheduleOkOnANewRecordStoresTheDefaultsAndClearsTheReservedField) {
  SaveStoreFirst(Sample);
  Start();
  SelectMessage(0);
  PlanDialog<TScheduleForm>([](TScheduleForm& dialog) {
    for (QCheckBox* day : {dialog.CkSun, dialog.Ck1, dialog.Ck2, dialog.Ck3, dialog.Ck4, dialog.Ck5, dialog.Ck6}) {
      EXPECT_TRUE(day->isChecked());
    }
    EXPECT_EQ(dialog.ComboBox2->currentText().toStdString(), "Allday");
    EXPECT_EQ(dialog.ComboBox4->currentText().toStdString(), "23:50");
    EXPECT_EQ(dialog.ComboBox2->count(), 146);
    EXPECT_EQ(dialog.ComboBox4->count(), 144);
    dialog.btOKClick();
  });
  EXPECT_EQ(Store().Message(0, 0).reserved, -1);
  form->TreeView3DblClick();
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
    const Case cases[] = {
        {132, 12, "(runs past midnight)"},
        {48, 105, ""},
        {60, 60, "(runs past midnight)"},
        {144, 0, ""},  // Allday
        {145, 0, ""},  // Never
        {0, 143, ""},
    };
    for (const Case& c : cases) {
      dialog.ComboBox2->setCurrentIndex(c.start);
      dialog.ComboBox4->setCurrentIndex(c.stop);
      EXPECT_EQ(dialog.MidnightLabel->text().toStdString(), c.note) << c.start << " " << c.stop;
    }
    EXPECT_EQ(dialog.Ck1->toolTip().toStdString(), "Monday");
  });
  form->Schedule1Click();
}

TEST_F(SchedulerTest, TheLongTimeListsOpenAsAtMostTwentyRows) {
  SaveStoreFirst(Sample);
  Start();
  SelectMessage(0);
  const auto rowsShown = [](QComboBox& list) {
    list.showPopup();
    const QAbstractItemView& view = *list.view();
    const int rows = view.viewport()->height() / std::max(1, view.sizeHintForRow(0));
    list.hidePopup();
    return rows;
  };
  PlanDialog<TScheduleForm>([&](TScheduleForm& dialog) {
    EXPECT_LE(rowsShown(*dialog.ComboBox2), 20);
    EXPECT_GE(rowsShown(*dialog.ComboBox2), 10);
    EXPECT_LE(rowsShown(*dialog.ComboBox4), 20);
  });
  form->Schedule1Click();
  PlanDialog<TSiteEditorForm>([&](TSiteEditorForm& editor) {
    EXPECT_LE(rowsShown(*editor.ComboBox2), 20);
    EXPECT_LE(rowsShown(*editor.ComboBox3), 20);
  });
  form->SiteEditor1Click();
}

TEST_F(SchedulerTest, ScheduleOfWeekdaysChangesTheSiteShownInAGroupNotTheRootPosition) {
  SaveStoreFirst(Sample);
  Start();
  SelectGroup(1);  // Depot first: site 2, while the root's first site is N
  SelectMessage(0);
  PlanDialog<TScheduleForm>([](TScheduleForm& dialog) {
    dialog.CkSun->setChecked(false);
    dialog.Ck6->setChecked(false);
    dialog.ComboBox2->setCurrentIndex(48);
    dialog.ComboBox4->setCurrentIndex(105);
    dialog.btOKClick();
  });
  form->Schedule1Click();
  const MessageRecord& depot = Store().Message(2, 0);
  EXPECT_EQ((std::vector<int>{depot.dayMask, depot.startTime, depot.stopTime, depot.reserved}),
            (std::vector<int>{0x3E, 48, 105, 0}));
  EXPECT_EQ(Store().Message(0, 0).dayMask, 127);
  const std::string line = form->TreeView4->topLevelItem(0)->text(0).toStdString();
  EXPECT_EQ(line, " -12345-   08:00   17:30");
  EXPECT_EQ(form->TreeView4->topLevelItem(0)->toolTip(0).toStdString(),
            "Monday, Tuesday, Wednesday, Thursday, Friday; 08:00 to 17:30");
  EXPECT_EQ(form->TreeView3->topLevelItem(0)->text(0).toStdString(), "depot.msg");
}

TEST_F(SchedulerTest, ScheduleCancelLeavesTheRecord) {
  SaveStoreFirst(Sample);
  Start();
  SelectMessage(0);
  PlanDialog<TScheduleForm>([](TScheduleForm& dialog) {
    dialog.CkSun->setChecked(false);
    dialog.btCancelClick();
  });
  form->Schedule1Click();
  EXPECT_EQ(Store().Message(0, 0).dayMask, 127);
  EXPECT_EQ(Store().Message(0, 0).reserved, -1);
}

TEST_F(SchedulerTest, DialogsTakeTheirChineseCaptionsForLanguageOneOnly) {
  SaveStoreFirst([](SiteStore& store) {
    Sample(store);
    ASSERT_TRUE(store.SetLanguage(1).Ok());
  });
  Start();
  SelectMessage(0);
  PlanDialog<TScheduleForm>([](TScheduleForm& dialog) {
    EXPECT_EQ(dialog.GroupBox1->title().toStdString(), "时间表");
    EXPECT_EQ(dialog.btOK->text().toStdString(), " 确 定 ");
  });
  form->Schedule1Click();
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) {
    EXPECT_EQ(editor.GroupBox1->title().toStdString(), "站点属性");
    EXPECT_EQ(editor.Label2->text().toStdString(), "                 地址表");
  });
  form->SiteEditor1Click();
  form->LanguageItemClick(2);
  PlanDialog<TGroupEditorForm>([](TGroupEditorForm& editor) {
    EXPECT_EQ(editor.Label1->text().toStdString(), "Group name:");
    EXPECT_EQ(editor.btSelect->text().toStdString(), "&Select >>");
  });
  form->GroupEditor1Click();
}

TEST(SplashTest, TheSplashShowsItsVersionAndClosesWhenItsTimerRuns) {
  THeadPage splash(PANEL_BIN_DIR);
  EXPECT_EQ(splash.Label1->text().toStdString(), "VER2.34.00");
  EXPECT_EQ(splash.Timer1->interval(), 3000);
  QTimer::singleShot(0, &splash, [&] {
    EXPECT_TRUE(splash.Timer1->isActive());
    splash.Timer1->setInterval(0);  // the tick itself, without waiting three seconds
    splash.Timer1->start();
  });
  EXPECT_EQ(splash.exec(), QDialog::Accepted);
  EXPECT_FALSE(splash.Timer1->isActive());
  EXPECT_FALSE(splash.isVisible());
}

}  // namespace
