// Panel Scheduler's stream of one message's command file to a site's port.
#pragma once

#include <filesystem>

#include "protocol/run_observer.h"
#include "protocol/serial_port.h"
#include "protocol/transmission_run.h"

// Reopens the port at 9600 bit/s, clears it, streams the command file with an
// answer line per checkpoint and closes the port; the progress bar keeps its
// last position. Failures show "Open com failed!" or "Open send temp file failed!".
RunResult SendSiteCommandFile(SerialPort& port, int portNumber, const std::filesystem::path& commandFile,
                              RunObserver& observer, const RunTiming& timing = {});
