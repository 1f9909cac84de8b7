// Reading the speed a pseudo-terminal's user set, for a sign that reads at that pace.
#include "tools/virtualsign/pace_gate.h"

#include <termios.h>

int TerminalRate(int fd) {
  struct Speed {
    speed_t code;
    int rate;
  };
  static constexpr Speed kSpeeds[] = {{B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
                                      {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
  termios line{};
  if (::tcgetattr(fd, &line) != 0) return 0;
  const speed_t code = ::cfgetospeed(&line);
  for (const Speed& speed : kSpeeds) {
    if (speed.code == code) return speed.rate;
  }
  return 0;
}
