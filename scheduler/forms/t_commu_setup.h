// The LED manager: the store's default port, and the clock, address and clear commands to one sign.
#pragma once

#include <filesystem>
#include <functional>

#include "protocol/calendar_time.h"
#include "scheduler/forms/scheduler_dialog.h"
#include "scheduler/transmit/led_manager.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class Prompt;
class SerialPort;
class SiteStore;

class TCommuSetup : public SchedulerDialog {
  Q_OBJECT

 public:
  // markChanged marks the store changed and enables the main window's Save button.
  // The port list says where each port leads, as homeFolder/comports.ini says.
  TCommuSetup(SiteStore& store, SerialPort& port, Prompt& prompt, std::filesystem::path homeFolder,
              std::function<void()> markChanged, QWidget* parent = nullptr);

  QGroupBox* DefaultPortBox;   // was GroupBox1: " Default commu. port select "
  QComboBox* DefaultPortList;  // was ComboBox1: "COM 1" .. "COM 4"
  QGroupBox* OperateBox;       // was GroupBox2: " System Operate "
  QLabel* TargetIdLabel;       // was Label1: "Taget ID."
  QLineEdit* EditTarget;
  QLabel* NewIdLabel;      // was Label2: "New ID."
  QLineEdit* NewIdEdit;    // was Edit2
  QGroupBox* DateTimeBox;  // was GroupBox3: " Date Time "
  QLabel* ClockLabel;      // was TimeLabel1
  QTimer* ClockTimer;      // was Timer1
  QPushButton* SendDate;
  QPushButton* SendID;
  QPushButton* ClearMemoryButton;  // was Button4: "Clear Memory"
  QGroupBox* TestBox;              // was GroupBox4: "Commu. test by ID.", shown disabled
  QLineEdit* TestIdEdit;           // was Edit3
  QPushButton* TestButton;         // was Button3: "&Test"
  QPushButton* GetMemoryButton;    // was Button5: "Get memory"
  QLabel* FreeMemoryLabel;         // was Label5: "Free Memory :"
  QProgressBar* FreeMemoryBar;     // was ProgressBar1
  QLabel* FreeMemoryPercent;       // was Label6: "0%"
  QLabel* WarningFirstLine;        // was Label7: the red warning, first line
  QLabel* WarningSecondLine;       // was Label8: the red warning, second line
  QPushButton* OkButton;           // was Button1: "OK"
  QPushButton* CancelButton;       // was Button2: "Cancel"

  void FormShow() override;
  void FormClose();
  void ClockTick();    // was Timer1Timer
  void OkClick();      // was Button1Click
  void CancelClick();  // was Button2Click
  void SendDateClick();
  void SendIDClick();
  void ClearMemoryClick();  // was Button4Click

  // The PC clock unless set.
  void SetClock(std::function<CalendarTime()> clock) { clock_ = std::move(clock); }

 protected:
  void done(int result) override;

 private:
  // The ID commands: target and new ID, their buttons and the broadcast warning.
  void BuildOperateBox();
  // The ID test and the memory row; returns the row.
  QHBoxLayout* BuildTestAndMemory();
  // Each control's caption in English and in Simplified Chinese.
  void ListCaptions();
  // Walks the command's checks and questions, then sends it on the chosen port.
  void Run(LedCommand command);

  SiteStore& store_;
  SerialPort& port_;
  Prompt& prompt_;
  std::filesystem::path homeFolder_;
  std::function<void()> markChanged_;
  std::function<CalendarTime()> clock_ = LocalCalendarTime;
};
