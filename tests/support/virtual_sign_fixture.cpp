// Starting, syncing with and reading back virtual signs for the pseudo-terminal and TCP tests.
#include "tests/support/virtual_sign_fixture.h"

#include <cstdio>

#include "tests/support/test_messages.h"

VirtualSignProcess* VirtualSignTest::StartSign(std::vector<std::string> args, int port) {
  const auto lineArgs = SignLineArgs(line_);
  args.insert(args.end(), lineArgs.begin(), lineArgs.end());
  // Only the first sign started gets the log and state files, so StateText and LogText always read
  // the first sign's files.
  if (signs_.empty()) {
    args.insert(args.end(), {"--log", (folder_ / "log.jsonl").string(), "--state", (folder_ / "state.json").string()});
  }
  auto started = VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign", args);
  // The failure is recorded without stopping the test; callers get nullptr and must check for it.
  if (!started) {
    ADD_FAILURE() << started.Reason();
    return nullptr;
  }
  port_.MapPort(port, (*started)->DevicePath());
  signs_.push_back(std::move(*started));
  return signs_.back().get();
}

bool VirtualSignTest::SignHasCaughtUp(int port) {
  // Both timeouts are 2000 ms, so a silent sign makes the check return false instead of hanging.
  if (port_.SetTimeouts(port, 2000, 2000) != 0) return false;
  const std::uint8_t probe = 'T';
  if (port_.Write(port, {&probe, 1}) != 1) return false;
  // Answers to earlier commands may come first.
  for (int i = 0; i < 64; ++i) {
    // Bytes other than 'N' are answers to earlier commands and are skipped. A failed read, or 64
    // bytes with no 'N', counts as not caught up.
    std::uint8_t byte = 0;
    if (port_.Read(port, {&byte, 1}) != 1) return false;
    if (byte == 'N') return true;
  }
  return false;
}

std::string VirtualSignTest::StateText() const { return ReadText(folder_ / "state.json"); }
std::string VirtualSignTest::LogText() const { return ReadText(folder_ / "log.jsonl"); }

std::string HexPlane(int slot, int height, int groups, bool red) {
  std::string hex;
  for (int row = 0; row < height; ++row) {
    for (int group = 0; group < groups; ++group) {
      char two[3];
      // Two uppercase hex digits plus the terminator fit in three chars. Rows are the outer loop
      // and groups the inner one, so height 16 with 3 groups gives 96 characters.
      std::snprintf(two, sizeof two, "%02X", red ? PatternRed(slot, row, group) : PatternGreen(slot, row, group));
      hex += two;
    }
  }
  return hex;
}
