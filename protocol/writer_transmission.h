// Panel Writer's Send: encode the message, open the port unless connected, stream, report.
#pragma once

#include <filesystem>
#include <optional>

#include "model/vxm48_sign.h"
#include "protocol/run_observer.h"
#include "protocol/serial_port.h"
#include "protocol/transmission_run.h"

inline constexpr std::string_view kMonitorSendData = "Action  : Send data...";
inline constexpr std::string_view kMonitorSendOver = "FeedBack: Send Over!";
inline constexpr std::string_view kMonitorRule = "----------------------";
inline constexpr std::string_view kMessageTempFileFailed = "open system temp file failed!";
inline constexpr std::string_view kMessageOpenComFailed = "Open com failed!";
inline constexpr std::string_view kMessageReadBackFailed = "Open send temp file failed!";

struct WriterSend {
  int port = 1;  // 1..4
  int baudCode = kBaud9600;
  int signIdIndex = 0;  // 0..255, the address "Z" + two hexadecimal digits
  int language = 0;
  bool connected = false;  // Open && Dial holds the port open: neither open nor close it
  // Where the command file goes; CommandFilePath() when not given.
  std::optional<std::filesystem::path> commandFile;
};

// The whole Send: monitor lines, message boxes and progress go to observer.
RunResult SendFromWriter(SerialPort& port, const VXM48_SIGN& model, const WriterSend& request,
                         RunObserver& observer, const RunTiming& timing = {});
