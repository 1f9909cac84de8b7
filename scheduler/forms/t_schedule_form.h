// The schedule dialog: the days, start and stop time of one message record.
#pragma once

#include <array>

#include "scheduler/forms/scheduler_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class Prompt;
class SiteStore;

class TScheduleForm : public SchedulerDialog {
  Q_OBJECT

 public:
  TScheduleForm(SiteStore& store, Prompt& prompt, QWidget* parent = nullptr);

  // Takes the record to edit and shows its schedule: ticks the days of its mask and selects its times.
  void Fill(int site, int record);
  int Site() const { return site_; }
  int Record() const { return record_; }

  QGroupBox* TimesBox;      // was GroupBox1: "Time Schedule"
  QLabel* StartLabel;       // was Label2: "START TIME"
  QComboBox* StartList;     // was ComboBox2: "00:00" .. "23:50", "Allday", "Never"
  QLabel* StopLabel;        // was Label1: "STOP TIME"
  QComboBox* StopList;      // was ComboBox4: "00:00" .. "23:50"
  QLabel* MidnightLabel;    // "(runs past midnight)" when the stop is at or before the start
  QGroupBox* DaysBox;       // was GroupBox3: "Day Schedule"
  QCheckBox* SundayBox;     // was CkSun
  QCheckBox* MondayBox;     // was Ck1
  QCheckBox* TuesdayBox;    // was Ck2
  QCheckBox* WednesdayBox;  // was Ck3
  QCheckBox* ThursdayBox;   // was Ck4
  QCheckBox* FridayBox;     // was Ck5
  QCheckBox* SaturdayBox;   // was Ck6
  QPushButton* btOK;
  QPushButton* btCancel;

  void FormShow() override;
  void btOKClick();
  void btCancelClick();
  void TimesChange();

 private:
  // Each control's caption in English and in Simplified Chinese.
  void ListCaptions();
  // Sunday to Saturday, in the order of the day mask's bits.
  std::array<QCheckBox*, 7> DayBoxes() const {
    return {SundayBox, MondayBox, TuesdayBox, WednesdayBox, ThursdayBox, FridayBox, SaturdayBox};
  }

  SiteStore& store_;
  Prompt& prompt_;
  int site_ = -1;
  int record_ = -1;
};
