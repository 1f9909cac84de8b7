// The communication dialog: port, speed and sign address, Send with its monitor,
// Com Detect, Open && Dial with its lamp, the carrier watch and the dial list.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/comm_connection.h"
#include "protocol/run_observer.h"
#include "protocol/transmission_run.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TPhone;
class SerialPort;
class VXM48_SIGN;
struct WriterState;

class TCommForm : public QDialog, public RunObserver {
  Q_OBJECT

 public:
  // The phone dialog supplies the dial list and is shown by "&Phone Address List".
  TCommForm(WriterState& state, SerialPort& port, TPhone& phone, QWidget* parent = nullptr);

  // How an editor names the place of an entry ("Line 2, Col 5"); without one, by its number.
  using EntryPlace = std::function<std::string(std::int32_t entry)>;
  // The message Send transmits (the current editor's); Send does nothing without one.
  void SetMessage(const VXM48_SIGN* message, EntryPlace placeOf = {}) {
    message_ = message;
    placeOf_ = std::move(placeOf);
  }
  // How long the run waits for answers; the sign's usual timing unless a test shortens it.
  void SetRunTiming(const RunTiming& timing) { timing_ = timing; }
  const CommConnection& Connection() const { return connection_; }

  QLabel* Label1;  // "Port"
  QComboBox* ComPort;
  QLabel* Label2;  // "Speed"
  QComboBox* ComBaud;
  QLabel* Label3;  // "Sign ID"
  QComboBox* SignAddress;
  QLabel* sendHint;  // under the port box while Send is off: what to press to turn it on
  QLabel* Label4;    // "Dial To"
  QComboBox* ComboBox1;
  QLabel* Label5;  // "Communication Monitor"
  QPlainTextEdit* Memo1;
  QProgressBar* ProgressBar1;
  QPushButton* SendButton;
  QPushButton* Button2;  // "Clear Screen"
  QPushButton* Test;     // "Com &Detect"
  QPushButton* BitBtn1;  // "Open && Dial", its icon is the connection lamp
  QPushButton* Button1;  // "&Phone Address List"
  QPushButton* ExitButtion;
  QTimer* Timer1;  // the carrier watch, every second

  void FormShow();
  void ComPortChange(int index);
  void SendButtonClick();
  void Button2Click();
  void TestClick();
  void BitBtn1Click();
  void Button1Click();
  void Timer1Timer();
  void ExitButtionClick();
  // Every close (Exit, Esc, the close box): lamp grey, the port closed.
  void FormClose();

  void done(int result) override;

  // The monitor, the progress bar and message boxes of runs, probes and dials.
  void MonitorLine(std::string_view line) override;
  void Progress(std::size_t position, std::size_t maximum) override;
  void ShowMessage(std::string_view text) override;
  void Pump() override;
  // The sign keeps a checkpoint waiting: the progress bar runs as a busy bar until the next progress step.
  void Waiting(int silentMs, int limitMs) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int PortNumber() const;
  int BaudCode() const;
  void FillDialList();
  // Each port's tooltip says where comports.ini leads it now, or why it cannot be used.
  void ShowPortTargets();
  void ApplyControls();
  // A ']' in the message: said where the editor shows it, and nothing is sent.
  bool RefusedForCommandMark();
  void ShowLamp(Lamp lamp);
  QIcon LampIcon(Lamp lamp) const;

  WriterState& state_;
  SerialPort& port_;
  TPhone& phone_;
  CommConnection connection_;
  const VXM48_SIGN* message_ = nullptr;
  EntryPlace placeOf_;
  RunTiming timing_;
  std::optional<Lamp> shownLamp_;
  bool busy_ = false;  // inside a run, probe or dial: the carrier watch waits
};
