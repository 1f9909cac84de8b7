// The Week Plan and the Fleet View headless: which cells are blank, what hovering and clicking show, the legend's
// highlight and schedule editing, and which tile says blank at a moment.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <functional>
#include <set>

#include "model/message_file.h"
#include "plan/week_plan.h"
#include "scheduler/forms/fleet_tiles_view.h"
#include "scheduler/forms/t_fleet_view_form.h"
#include "scheduler/forms/t_schedule_form.h"
#include "scheduler/forms/t_week_plan_form.h"
#include "scheduler/forms/week_plan_grid.h"
#include "scheduler/store/message_folder.h"
#include "tests/scheduler/forms/scheduler_fixture.h"
#include "tests/support/test_messages.h"

namespace {

// Turns a time into a ten-minute step of the day: At(22) = 132, At(21, 30) = 126 + 3 = 129;
// minutes under ten are dropped.
constexpr int At(int hour, int minute = 0) { return hour * 6 + minute / 10; }
// Day indices, with Sunday as 0.
constexpr int kSun = 0, kMon = 1;
constexpr int Cell(int day, int step) { return CellOf({day, step}); }

std::vector<std::string> LegendTexts(const QListWidget& legend) {
  std::vector<std::string> texts;
  for (int row = 0; row < legend.count(); ++row) texts.push_back(legend.item(row)->text().toStdString());
  return texts;
}

// The colours inside a cell's box, within the grid's lines.
std::set<QRgb> ColoursIn(const QImage& image, const QRect& cellBox) {
  // Shrunk by one pixel on each side to leave out the grid lines.
  const QRect box = cellBox.adjusted(1, 1, -1, -1);
  std::set<QRgb> colours;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    // Alpha is forced to full, so the colours compare with QColor::rgb(), whose alpha is always
    // 255.
    for (int x = box.left(); x <= box.right(); ++x) colours.insert(image.pixel(x, y) | 0xFF000000U);
  }
  return colours;
}

// A pixel counts as lit when its red or green is above 200.
bool Lit(QRgb pixel) { return qRed(pixel) > 200 || qGreen(pixel) > 200; }

bool AnyLit(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Lit(image.pixel(x, y))) return true;
    }
  }
  return false;
}

class PlanViewsTest : public SchedulerTest {
 protected:
  // Group "Coast": Ridge, with day.msg every day 06:00–22:00 and night.msg Monday to Friday 21:00–02:00, dimmed
  // 22:00–06:00 at level 3; and Harbour, with harbour.msg all day.
  void StartWithFleet() {
    SaveStoreFirst([](SiteStore& store) {
      ASSERT_TRUE(store.AddSite("Ridge", 0).Ok());
      ASSERT_TRUE(store.AddSite("Harbour", 0).Ok());
      ASSERT_TRUE(store.AddGroup("Coast").Ok());
      // Both sites, 0 and 1, go into group 1.
      ASSERT_TRUE(store.SetGroup(1, "Coast", std::vector<int>{0, 1}).Ok());
      // Dims from At(22) = 132 to At(6) = 36 at level 3, as the comment above says.
      ASSERT_TRUE(store.SetSite(0, {"Ridge", "A01", 3, At(22), At(6), 1}).Ok());
      ASSERT_TRUE(store.AddMessage(0, "day.msg").Ok());
      // day.msg runs from step 36 to 132 on every day.
      ASSERT_TRUE(store.SetSchedule(0, 0, kEveryDay, At(6), At(22)).Ok());
      ASSERT_TRUE(store.AddMessage(0, "night.msg").Ok());
      // The stop, step 12, is below the start, step 126, so night.msg runs past midnight.
      ASSERT_TRUE(store.SetSchedule(0, 1, 0x3E, At(21), At(2)).Ok());
      // harbour.msg gets no SetSchedule, and Harbour's plan is never blank (see the menu test
      // below).
      ASSERT_TRUE(store.AddMessage(1, "harbour.msg").Ok());
    });
    std::filesystem::create_directories(MessageFolder(folder.Path()));
    for (const char* name : {"day.msg", "night.msg", "harbour.msg"}) {
      // The files are saved with no pictures; the previews still show lit dots.
      ASSERT_TRUE(SaveMessageFile(*MessageWithPictures(name, {}), MessageFolder(folder.Path()) / name));
    }
    Start();
    // Group 1 is Coast, so its sites fill the site tree.
    SelectGroup(1);
  }
};

TEST_F(PlanViewsTest, TheWeekPlanShowsBlankCellsRedAndEachMessageInItsColour) {
  StartWithFleet();
  SelectSite(0);
  PlanDialog<TWeekPlanForm>([](TWeekPlanForm& plan) {
    EXPECT_EQ(plan.windowTitle().toStdString(), "Week Plan: Ridge");
    EXPECT_EQ(LegendTexts(*plan.Legend), (std::vector<std::string>{"day.msg", "night.msg"}));
    // Only the first four blank stretches are named; the rest are counted as "and 5 more".
    EXPECT_EQ(plan.BlankSummary->text().toStdString(),
              "Blank:\nSun 00:00\u201306:00\nSun 22:00\u201324:00\nMon 02:00\u201306:00\nTue 02:00\u201306:00\nand 5 "
              "more");
    const QImage grid = plan.PlanGrid->grab().toImage();
    const auto coloursOf = [&](int cell) { return ColoursIn(grid, plan.PlanGrid->CellRect(cell)); };
    struct Row {
      const char* name;
      int cell;
      bool blank;
      std::set<QRgb> colours;  // every colour of the cell; empty: the cell is shaded, more than its messages' colours
    };
    const Row rows[] = {
        {"Sunday night", Cell(kSun, At(3)), true, {BlankColour().rgb()}},
        {"Sunday 23:50, night.msg runs on weekdays only", Cell(kSun, At(23, 50)), true, {BlankColour().rgb()}},
        {"Monday noon", Cell(kMon, At(12)), false, {MessageColour(0).rgb()}},
        {"Monday 21:30, both", Cell(kMon, At(21, 30)), false, {MessageColour(0).rgb(), MessageColour(1).rgb()}},
        {"Monday 23:00, dimmed", Cell(kMon, At(23)), false, {}},
        {"Tuesday 01:50, past midnight", Cell(2, At(1, 50)), false, {}},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      // The model's blank flag and the drawn pixels are checked for each row.
      EXPECT_EQ(plan.Plan().Blank(row.cell), row.blank);
      const std::set<QRgb> colours = coloursOf(row.cell);
      if (row.colours.empty()) {
        // The message's colour with the shading's darker lines.
        EXPECT_TRUE(colours.contains(MessageColour(1).rgb()));
        EXPECT_GT(colours.size(), 1u);
      } else {
        EXPECT_EQ(colours, row.colours);
      }
    }
  });
  // PlanDialog only plans the callback, which runs when this click opens the dialog, so the plan
  // must come first.
  form->WeekPlanClick();
}

TEST_F(PlanViewsTest, HoveringNamesWhatIsDueAndAClickStepsThroughTheDueMessagesDots) {
  StartWithFleet();
  SelectSite(0);
  PlanDialog<TWeekPlanForm>([](TWeekPlanForm& plan) {
    plan.GridHover(Cell(kMon, At(23)));
    // The label gives the cell's span, what is due and the dim level.
    EXPECT_EQ(plan.CellLabel->text().toStdString(), "Mon 23:00\u201323:10  night.msg  dim 3");
    plan.GridHover(Cell(kSun, At(3)));
    EXPECT_EQ(plan.CellLabel->text().toStdString(), "Sun 03:00\u201303:10  blank");

    // Two messages are due at Monday 21:30; a click shows the first.
    plan.GridClick(Cell(kMon, At(21, 30)));
    EXPECT_EQ(plan.PreviewCaption->text().toStdString(), "Mon 21:30\u201321:40  1 of 2: day.msg");
    const QPixmap first = plan.PreviewPicture->pixmap();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(AnyLit(first.toImage()));
    EXPECT_TRUE(plan.NextButton->isEnabled());
    plan.NextDueClick();
    EXPECT_EQ(plan.PreviewCaption->text().toStdString(), "Mon 21:30\u201321:40  2 of 2: night.msg");
    EXPECT_NE(plan.PreviewPicture->pixmap().toImage(), first.toImage());  // the other message's dots
    plan.NextDueClick();  // round to the first again, as the sign plays them
    EXPECT_EQ(plan.PreviewCaption->text().toStdString(), "Mon 21:30\u201321:40  1 of 2: day.msg");
    // Previous from the first wraps round to the last.
    plan.PreviousDueClick();
    EXPECT_EQ(plan.PreviewCaption->text().toStdString(), "Mon 21:30\u201321:40  2 of 2: night.msg");

    plan.GridClick(Cell(kSun, At(3)));
    EXPECT_EQ(plan.PreviewCaption->text().toStdString(),
              "Sun 03:00\u201303:10  blank: nothing is due, the sign shows nothing.");
    EXPECT_TRUE(plan.PreviewPicture->pixmap().isNull());
    // A blank cell has nothing to step through, so both buttons are off.
    EXPECT_FALSE(plan.NextButton->isEnabled());
    EXPECT_FALSE(plan.PreviousButton->isEnabled());
  });
  form->WeekPlanClick();
}

TEST_F(PlanViewsTest, AMessageChosenInTheLegendStandsOutAndADoubleClickEditsItsSchedule) {
  StartWithFleet();
  SelectSite(0);
  PlanDialog<TWeekPlanForm>([this](TWeekPlanForm& plan) {
    const int mondayNoon = Cell(kMon, At(12));  // day.msg alone
    const int mondayLate = Cell(kMon, At(21, 30));
    // Row 1 (night.msg) is chosen: Monday noon, with day.msg alone, loses its colour, while a cell
    // with night.msg keeps it.
    plan.Legend->setCurrentRow(1);  // night.msg
    QImage grid = plan.PlanGrid->grab().toImage();
    EXPECT_FALSE(ColoursIn(grid, plan.PlanGrid->CellRect(mondayNoon)).contains(MessageColour(0).rgb()));
    EXPECT_TRUE(ColoursIn(grid, plan.PlanGrid->CellRect(mondayLate)).contains(MessageColour(1).rgb()));

    // night.msg every day, all day: the week has no blank cell left.
    PlanDialog<TScheduleForm>([](TScheduleForm& schedule) {
      EXPECT_EQ(schedule.StartList->currentText().toStdString(), "21:00");
      schedule.StartList->setCurrentIndex(kAllday);
      // Sunday and Saturday join Monday to Friday, which together make kEveryDay.
      for (QCheckBox* day : {schedule.SundayBox, schedule.SaturdayBox}) day->setChecked(true);
      schedule.btOKClick();
    });
    // A double click opens the schedule form for the legend's chosen row.
    plan.LegendDoubleClick();
    EXPECT_EQ(Store().Message(0, 1).startTime, kAllday);
    EXPECT_EQ(Store().Message(0, 1).dayMask, kEveryDay);
    EXPECT_TRUE(form->ChangedFlag());
    // The main window's schedule line for the message is rewritten too.
    EXPECT_EQ(form->ScheduleTree->topLevelItem(1)->text(0).toStdString().substr(0, 8), " S123456");
    EXPECT_EQ(plan.BlankSummary->text().toStdString(), "Never blank: something is due in every cell of the week.");
    EXPECT_FALSE(plan.Plan().Blank(Cell(kSun, At(3))));
    EXPECT_EQ(plan.Legend->currentRow(), 1);  // still chosen, its cells still standing out
    grid = plan.PlanGrid->grab().toImage();
    // Sunday 03:00 now shows night.msg's colour.
    EXPECT_TRUE(ColoursIn(grid, plan.PlanGrid->CellRect(Cell(kSun, At(3)))).contains(MessageColour(1).rgb()));
  });
  form->WeekPlanClick();
  // Titles in the order shown: the plan, then the schedule form opened from it.
  EXPECT_EQ(shownDialogs, (std::vector<std::string>{"Week Plan: Ridge", "Message Scheduling"}));
}

TEST_F(PlanViewsTest, TheFleetViewSaysWhichSiteIsBlankAtAMomentAndTheSliderWalksTheWeek) {
  StartWithFleet();
  PlanDialog<TFleetViewForm>([this](TFleetViewForm& fleet) {
    EXPECT_EQ(fleet.windowTitle().toStdString(), "Fleet View: Coast");
    // 03:05 falls in step At(3) = 18, so the slider rests on the 03:00 cell.
    fleet.MomentEdit->setDateTime(QDateTime(QDate(2025, 6, 1), QTime(3, 5)));  // a Sunday
    EXPECT_EQ(fleet.WeekSlider->value(), Cell(kSun, At(3)));
    EXPECT_EQ(fleet.WeekLabel->text().toStdString(), "Sun 03:00");
    // Ridge has nothing at 03:00; Harbour's all-day message keeps it from being blank.
    EXPECT_EQ(fleet.Summary->text().toStdString(), "2 sites, 1 blank");
    const std::vector<FleetTile>& tiles = fleet.ShownTiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].name, "Ridge");
    EXPECT_TRUE(tiles[0].Blank());
    EXPECT_EQ(tiles[1].name, "Harbour");
    EXPECT_EQ(tiles[1].playing, std::vector<std::string>{"harbour.msg"});
    EXPECT_NE(tiles[1].preview, nullptr);

    // The tiles as drawn: Ridge's sign is a red box, Harbour's shows lit dots.
    const QImage shown = fleet.Tiles->grab().toImage();
    Settings sign;  // no setup.ini: the default sign
    LoadSettings(sign, folder.Path());
    // The default sign's size gives the tile layout, which locates the sign panel inside each
    // tile.
    const FleetTileLayout layout = LayoutFleetTile(sign.SignHeight, sign.SignWidth);
    const QRect ridgePanel = layout.panel.translated(fleet.Tiles->TileRect(0).topLeft());
    const QRect harbourPanel = layout.panel.translated(fleet.Tiles->TileRect(1).topLeft());
    // Two pixels inside the panel's corner, so the frame line is not read.
    EXPECT_EQ(QColor(shown.pixel(ridgePanel.topLeft() + QPoint(2, 2))), QColor(200, 0, 0));
    EXPECT_TRUE(AnyLit(shown.copy(harbourPanel)));

    // Monday 23:00 in the same week: Ridge plays night.msg, dimmed.
    fleet.WeekSlider->setValue(Cell(kMon, At(23)));
    EXPECT_EQ(fleet.MomentEdit->dateTime(), QDateTime(QDate(2025, 6, 2), QTime(23, 0)));
    EXPECT_EQ(fleet.Summary->text().toStdString(), "2 sites, 0 blank");
    EXPECT_EQ(fleet.ShownTiles()[0].playing, std::vector<std::string>{"night.msg"});
    EXPECT_EQ(fleet.ShownTiles()[0].dimLevel, 3);
    // Harbour has no dimming, so its level is empty.
    EXPECT_EQ(fleet.ShownTiles()[1].dimLevel, std::nullopt);
  });
  form->FleetViewClick();
}

TEST_F(PlanViewsTest, TheMenusAndToolbarOpenTheViewsOfTheCurrentSiteAndGroup) {
  StartWithFleet();
  // Harbour, index 1, is current; both views must open for it or for its group.
  SelectSite(1);
  // Finds a line in any menu by its text.
  const auto item = [this](const std::string& text) -> QAction* {
    for (QAction* title : form->menuBar()->actions()) {
      for (QAction* action : title->menu()->actions()) {
        if (action->text().toStdString() == text) return action;
      }
    }
    return nullptr;
  };
  // Each view is opened once from its menu line and once from its toolbar button.
  for (const auto& [name, open] : std::vector<std::pair<std::string, std::function<void()>>>{
           {"menu", [&] { item("&Week Plan...")->trigger(); }},
           {"toolbar", [this] { form->WeekPlanButton->click(); }}}) {
    SCOPED_TRACE(name);
    PlanDialog<TWeekPlanForm>([](TWeekPlanForm& plan) {
      EXPECT_EQ(plan.Site(), 1);
      EXPECT_EQ(plan.BlankSummary->text().toStdString(), "Never blank: something is due in every cell of the week.");
    });
    open();
  }
  for (const auto& [name, open] : std::vector<std::pair<std::string, std::function<void()>>>{
           {"menu", [&] { item("&Fleet View...")->trigger(); }},
           {"toolbar", [this] { form->FleetViewButton->click(); }}}) {
    SCOPED_TRACE(name);
    PlanDialog<TFleetViewForm>([](TFleetViewForm& fleet) { EXPECT_EQ(fleet.Group(), 1); });
    open();
  }
  EXPECT_EQ(form->WeekPlanButton->toolTip().toStdString(), "Week Plan");
  EXPECT_EQ(form->FleetViewButton->text().toStdString(), "Fleet");
}

TEST_F(PlanViewsTest, WithoutASiteTheWeekPlanAsksForOne) {
  SaveStoreFirst([](SiteStore& store) { ASSERT_TRUE(store.AddGroup("Empty").Ok()); });
  Start();
  // The group has no sites, so there is no current site for the plan.
  SelectGroup(1);
  form->WeekPlanClick();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"   Select a site first !   "});
  EXPECT_TRUE(shownDialogs.empty());
}

}  // namespace
