// The console's pause after the time commands.
#include "tools/signctl/transmit_console.h"

#include <chrono>
#include <thread>

void TransmitConsole::Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
