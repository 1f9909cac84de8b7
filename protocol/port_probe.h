// Telling a sign from a modem: the probe exchange and Com Detect over COM1..COM4.
#pragma once

#include <cstdint>

#include "protocol/run_observer.h"
#include "protocol/serial_port.h"

enum class ProbeFinding { Nothing, Modem, Sign };

inline constexpr int kProbeTimeoutMs = 200;

// The judgement of the answers r1 (to 'T') and r2 (to 'M'); 0 stands for no answer.
ProbeFinding JudgeProbe(std::uint8_t r1, std::uint8_t r2);

// Writes 'T', reads one byte, writes 'M', reads one byte, on a port already
// open, configured and set to its probe timeouts.
ProbeFinding ProbeExchange(SerialPort& port, int portNumber, RunObserver& observer);

// What Com Detect and Open && Dial say besides a sign or a modem found.
inline constexpr const char* kMonitorNothingFound = "           NO ANSWER  ";
inline constexpr const char* kMonitorConnectedNoAnswer = "Feedback: NO ANSWER  ";

// Com Detect: probes every port at 9600 bit/s with 200 ms timeouts and writes
// its lines to the monitor: under each port's test line what answered, that
// nothing did, or why the port did not open (comports.ini is read at each open,
// so a sign plugged in or registered while the program runs is found).
void ComDetect(SerialPort& port, RunObserver& observer);
