// Listening to a line just opened: what it sends before the first write answers nothing of ours.
#pragma once

#include <string>

#include "protocol/run_observer.h"
#include "protocol/serial_port.h"

// The window ends once the line has been quiet this long, and lasts kQuietWindowMostMs at most,
// since Panel Scheduler opens its port for every message and table.
inline constexpr int kQuietWindowQuietMs = 50;
inline constexpr int kQuietWindowMostMs = 100;

// Clears the port, then discards what arrives until the line has been quiet for a moment: a late
// answer to an earlier send, or the greeting of a serial device server. Leaves the port's timeouts
// at short slices; the caller sets its own. Says in the monitor how many bytes were discarded, if
// any. Returns that count, or the port's negative result.
int DiscardUntilQuiet(SerialPort& port, int portNumber, RunObserver& observer);

// The monitor line that says how many bytes a line sent before the first write.
std::string DiscardedLine(int discarded);
