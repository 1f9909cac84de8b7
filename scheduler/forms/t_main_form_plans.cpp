// Panel Scheduler's main window: the Week Plan of the current site and the Fleet View of the current group.
#include <QTreeWidget>

#include "scheduler/forms/t_fleet_view_form.h"
#include "scheduler/forms/t_main_form.h"
#include "scheduler/forms/t_week_plan_form.h"
#include "ui/prompt.h"

void TMainForm::CreatePlanViews() {
  // A double-click in the plan's legend edits the schedule as the message tree's double-click does, so that the
  // schedule line and the changed flag follow.
  WeekPlanForm = new TWeekPlanForm(
      *store_, host_.folders.home,
      [this](int record) {
        SelectPosition(*MessageTree, record);
        MessageTreeDoubleClick();
      },
      this);
  FleetViewForm = new TFleetViewForm(*store_, host_.folders.home, this);
}

void TMainForm::WeekPlanClick() {
  const int site = SelectedSite();
  if (site < 0) {
    host_.prompt.Inform("   Select a site first !   ");
    return;
  }
  WeekPlanForm->Fill(site);
  host_.runModal(*WeekPlanForm);
}

void TMainForm::FleetViewClick() {
  const int group = SelectedGroup();
  if (group < 0) {
    host_.prompt.Inform("   Select a group first !   ");
    return;
  }
  FleetViewForm->Fill(group, LocalCalendarTime());
  host_.runModal(*FleetViewForm);
}
