// The steps of every send, shared by both programs and signctl: prepare the
// command file; open, configure, read back, clear, stream, close.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/result.h"
#include "model/vxm48_sign.h"
#include "protocol/command_file.h"
#include "protocol/encoder.h"
#include "protocol/run_observer.h"
#include "protocol/serial_port.h"
#include "protocol/transmission_run.h"

inline constexpr std::string_view kMessageTempFileFailed = "open system temp file failed!";
inline constexpr std::string_view kMessageOpenComFailed = "Open com failed!";
inline constexpr std::string_view kMessageReadBackFailed = "Open send temp file failed!";

// A message text and, on the line after it, the reason behind it.
std::string WithReason(std::string_view text, std::string_view reason);

// The bytes of one send's command file: the message encoded for target with its
// pictures recounted, then its character bytes rewritten for language.
std::vector<std::uint8_t> CommandFileBytes(const VXM48_SIGN& model, const EncodeTarget& target, int language);
// One send's own new command file holding bytes, in folder (the command folder
// when none is given). The reason of a failure names the path.
Result<CommandFile> WriteCommandFile(std::span<const std::uint8_t> bytes,
                                     const std::optional<std::filesystem::path>& folder = std::nullopt);
// The command file of one send (CommandFileBytes) in its own new file (WriteCommandFile).
Result<CommandFile> PrepareCommandFile(const VXM48_SIGN& model, const EncodeTarget& target, int language,
                                       const std::optional<std::filesystem::path>& folder = std::nullopt);

struct StreamLine {
  int port = 1;  // 1..4
  int baudCode = kBaud9600;
  bool held = false;  // a connection holds the port open: neither open, configure nor close it
};

// Opens the port afresh (closing it first, so that nothing an earlier user left
// carries over) and configures it: Completed, OpenFailed or PortFailed, with
// the port's reason. The port is closed again after a failure.
RunOutcome OpenLine(SerialPort& port, const StreamLine& line, std::string& reason);

// Opens the port afresh and configures it (unless held), reads the command file
// back, drops whatever the port received before and brings in a quiet window
// (DiscardUntilQuiet), streams the file and closes the port (unless held). A port that cannot be opened shows "Open com
// failed!", a file that cannot be read back "Open send temp file failed!", each with its reason on the next line.
RunResult StreamCommandFile(SerialPort& port, const CommandFile& file, const StreamLine& line, RunVariant variant,
                            RunObserver& observer, RunTiming timing = {});

struct CommandResult {
  RunOutcome outcome = RunOutcome::Completed;  // Completed, OpenFailed or PortFailed
  SignAnswer answer = SignAnswer::Silence;
  std::string reason;
};

// One command on its own line: opens the port afresh and configures it, drops
// what it received before and brings in a quiet window, writes the command
// whole, awaits its answer ('O', 'N', silence or noise) and closes. "Open com failed!" and a port failure are shown
// with their reasons.
CommandResult SendCommandForAnswer(SerialPort& port, std::span<const std::uint8_t> command, const StreamLine& line,
                                   RunObserver& observer, RunTiming timing = {});
