// Panel Writer's Send: encode the message, open the port unless connected, stream, report.
#pragma once

#include <filesystem>
#include <optional>

#include "model/vxm48_sign.h"
#include "protocol/command_stream.h"

inline constexpr std::string_view kMonitorSendData = "Action  : Send data...";
inline constexpr std::string_view kMonitorSendOver = "FeedBack: Send Over!";
inline constexpr std::string_view kMonitorRule = "----------------------";

struct WriterSend {
  int port = 1;  // 1..4
  int baudCode = kBaud9600;
  int signIdIndex = 0;  // 0..255, the address "Z" + two hexadecimal digits
  int language = 0;
  bool connected = false;  // Open && Dial holds the port open: neither open nor close it
  // Where the command file is made; the command folder when not given.
  std::optional<std::filesystem::path> commandFolder;
};

// The whole Send: monitor lines, message boxes and progress go to observer.
RunResult SendFromWriter(SerialPort& port, const VXM48_SIGN& model, const WriterSend& request, RunObserver& observer,
                         const RunTiming& timing = {});
