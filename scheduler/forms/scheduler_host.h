// What Panel Scheduler's windows need from outside: the program's folders, the prompt, starting a program
// and showing a dialog modally. main() gives the real ones; the tests give scripted ones.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/program_folder.h"

class Prompt;
class QDialog;
class SerialPort;

inline constexpr const char* kPanelWriterProgram = "PanelWriter";

struct SchedulerHost {
  ProgramFolders folders;  // group.dat, msg/ and comports.ini in home; system/ in resources; PanelWriter in programs
  Prompt& prompt;
  SerialPort& port;  // every port the transmission and the LED manager use
  // A port object of its own for each port of a transmission that sends on several ports at once.
  std::function<std::unique_ptr<SerialPort>()> portFactory;
  // Starts program with these arguments, detached and without a shell; false when it could not be started.
  std::function<bool(const std::filesystem::path& program, const std::vector<std::string>& arguments)> startDetached;
  // Shows the dialog modally until it closes; its result (QDialog::Accepted or QDialog::Rejected).
  std::function<int(QDialog& dialog)> runModal;
  // An INI file for the window's size and tree widths; empty: the user's own settings.
  std::filesystem::path windowSettings;
};

// Starts programs with QProcess and runs dialogs with exec().
SchedulerHost QtSchedulerHost(ProgramFolders folders, Prompt& prompt, SerialPort& port,
                              std::function<std::unique_ptr<SerialPort>()> portFactory);
