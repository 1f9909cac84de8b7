// Console lines of a transmission, converted to UTF-8.
#include "tools/signctl/transmit_console.h"

#include <chrono>
#include <thread>

#include "scheduler/store/store_text.h"

TransmitConsole::TransmitConsole(std::string command, std::ostream& out, std::ostream& err, bool progressBar,
                                 int storeLanguage)
    : console_(std::move(command), out, err, progressBar), storeLanguage_(storeLanguage) {}

void TransmitConsole::MonitorLine(std::string_view line) {
  console_.MonitorLine(StoreTextToUtf8(line, storeLanguage_));
}

void TransmitConsole::ShowMessage(std::string_view text) {
  console_.ShowMessage(StoreTextToUtf8(text, storeLanguage_));
}

void TransmitConsole::Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
