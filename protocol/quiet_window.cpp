// The quiet window after opening a line.
#include "protocol/quiet_window.h"

#include <array>
#include <chrono>

namespace {

constexpr int kSliceMs = 10;

}  // namespace

int DiscardUntilQuiet(SerialPort& port, int portNumber, RunObserver& observer) {
  // Clear's count starts the tally, so bytes already buffered before the window count as discarded
  // too.
  int discarded = port.Clear(portNumber);
  if (discarded < 0) return discarded;
  // Ten-millisecond reads return often, so the quiet and the most-time checks run every slice.
  if (const int set = port.SetTimeouts(portNumber, kSliceMs, kSliceMs); set < 0) return set;
  const auto start = port.Now();
  auto lastHeard = start;
  std::array<std::uint8_t, 256> scrap{};
  for (;;) {
    const int got = port.Read(portNumber, scrap);
    observer.Pump();
    if (got < 0) return got;
    const auto now = port.Now();
    if (got > 0) {
      discarded += got;
      lastHeard = now;
    }
    // With bytes at 0 and 30 ms and then silence, the window ends at about 80 ms. A line that
    // never falls quiet is cut off at about 100 ms.
    if (now - lastHeard >= std::chrono::milliseconds(kQuietWindowQuietMs) ||
        now - start >= std::chrono::milliseconds(kQuietWindowMostMs)) {
      break;
    }
  }
  if (discarded > 0) observer.MonitorLine(DiscardedLine(discarded));
  return discarded;
}

std::string DiscardedLine(int discarded) {
  return "Note    : " + std::to_string(discarded) + " bytes the line sent before the first write were discarded.";
}
