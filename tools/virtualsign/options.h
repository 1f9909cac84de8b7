// The virtual sign's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "model/result.h"
#include "model/settings.h"
#include "protocol/tcp_address.h"
#include "tools/virtualsign/sign_machine.h"

struct VirtualSignOptions {
  SignBehaviour behaviour;
  std::optional<TcpAddress> listen;                     // serve TCP clients there instead of a pseudo-terminal
  std::optional<std::filesystem::path> registerFolder;  // write COMn=PATH (or tcp://HOST:PORT) into its comports.ini
  int registerPort = 1;
  std::optional<std::size_t> hangupAfter;  // close the line after this many received bytes
  // Read no faster than this many bit/s; 0: at the line's own speed (on a pseudo-terminal the
  // speed its user set, behind TCP that of the fastest line, 38400 bit/s).
  int paceBaud = 0;
  int settleMs = 50;  // quiet time after "]$" before a single end mark counts
  std::optional<std::filesystem::path> logFile;
  std::optional<std::filesystem::path> stateFile;
  bool help = false;
  bool version = false;

  // The face: a window that plays what the sign holds.
  bool show = false;
  std::optional<SignSize> faceSize;               // else the sign size of setup.ini in the home folder
  std::optional<int> faceLanguage;                // else the language of setup.ini
  std::optional<std::filesystem::path> snapshot;  // write the face here after snapshotAfterMs of play, then end
  int snapshotAfterMs = 0;
  // Claim the lowest free port of this folder's comports.ini, marked with the process id, until the sign ends.
  std::optional<std::filesystem::path> registerFree;
  std::filesystem::path defaultDevices = "/dev";  // where the default devices ttyS0..ttyS3 of the ports are
};

extern const char* const kVirtualSignUsage;

Result<VirtualSignOptions> ParseVirtualSignOptions(std::span<const std::string> args);
