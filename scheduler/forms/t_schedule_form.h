// The schedule dialog: the days, start and stop time of one message record.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class Prompt;
class SiteStore;

class TScheduleForm : public QDialog {
  Q_OBJECT

 public:
  TScheduleForm(SiteStore& store, Prompt& prompt, QWidget* parent = nullptr);

  // Takes the record to edit and shows its schedule: ticks the days of its mask and selects its times.
  void Fill(int site, int record);
  int Site() const { return site_; }
  int Record() const { return record_; }

  QGroupBox* GroupBox1;   // "Time Schedule"
  QLabel* Label2;         // "START TIME"
  QComboBox* ComboBox2;   // "00:00" .. "23:50", "Allday", "Never"
  QLabel* Label1;         // "STOP TIME"
  QComboBox* ComboBox4;   // "00:00" .. "23:50"
  QLabel* MidnightLabel;  // "(runs past midnight)" when the stop is at or before the start
  QGroupBox* GroupBox3;   // "Day Schedule"
  QCheckBox* CkSun;
  QCheckBox* Ck1;
  QCheckBox* Ck2;
  QCheckBox* Ck3;
  QCheckBox* Ck4;
  QCheckBox* Ck5;
  QCheckBox* Ck6;
  QPushButton* btOK;
  QPushButton* btCancel;

  void FormShow();
  void btOKClick();
  void btCancelClick();
  void TimesChange();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Sunday to Saturday, in the order of the day mask's bits.
  std::array<QCheckBox*, 7> DayBoxes() const { return {CkSun, Ck1, Ck2, Ck3, Ck4, Ck5, Ck6}; }
  void ApplyCaptions(int language);

  SiteStore& store_;
  Prompt& prompt_;
  int site_ = -1;
  int record_ = -1;
};
