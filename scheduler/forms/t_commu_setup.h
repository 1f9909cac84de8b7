// The LED manager: the store's default port, and the clock, address and clear commands to one sign.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>

#include "protocol/calendar_time.h"
#include "scheduler/transmit/led_manager.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class Prompt;
class SerialPort;
class SiteStore;

class TCommuSetup : public QDialog {
  Q_OBJECT

 public:
  // markChanged marks the store changed and enables the main window's Save button.
  // The port list says where each port leads, as homeFolder/comports.ini says.
  TCommuSetup(SiteStore& store, SerialPort& port, Prompt& prompt, std::filesystem::path homeFolder,
              std::function<void()> markChanged, QWidget* parent = nullptr);

  QGroupBox* GroupBox1;  // " Default commu. port select "
  QComboBox* ComboBox1;  // "COM 1" .. "COM 4"
  QGroupBox* GroupBox2;  // " System Operate "
  QLabel* Label1;        // "Taget ID."
  QLineEdit* EditTarget;
  QLabel* Label2;  // "New ID."
  QLineEdit* Edit2;
  QGroupBox* GroupBox3;  // " Date Time "
  QLabel* TimeLabel1;
  QTimer* Timer1;
  QPushButton* SendDate;
  QPushButton* SendID;
  QPushButton* Button4;  // "Clear Memory"
  QGroupBox* GroupBox4;  // "Commu. test by ID.", shown disabled
  QLineEdit* Edit3;
  QPushButton* Button3;  // "&Test"
  QPushButton* Button5;  // "Get memory"
  QLabel* Label5;        // "Free Memory :"
  QProgressBar* ProgressBar1;
  QLabel* Label6;        // "0%"
  QLabel* Label7;        // the red warning, first line
  QLabel* Label8;        // the red warning, second line
  QPushButton* Button1;  // "OK"
  QPushButton* Button2;  // "Cancel"

  void FormShow();
  void FormClose();
  void Timer1Timer();
  void Button1Click();
  void Button2Click();
  void SendDateClick();
  void SendIDClick();
  void Button4Click();

  // The PC clock unless set.
  void SetClock(std::function<CalendarTime()> clock) { clock_ = std::move(clock); }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void ApplyCaptions(int language);
  // Walks the command's checks and questions, then sends it on the chosen port.
  void Run(LedCommand command);

  SiteStore& store_;
  SerialPort& port_;
  Prompt& prompt_;
  std::filesystem::path homeFolder_;
  std::function<void()> markChanged_;
  std::function<CalendarTime()> clock_ = LocalCalendarTime;
};
