// Serial ports over termios: raw 8N1 lines, poll() for every wait, errors as values.
#include "protocol/termios_port.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "protocol/bounded_io.h"

namespace {

speed_t SpeedOfRate(int rate) {
  switch (rate) {
    case 4800:
      return B4800;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    default:
      return B9600;
  }
}

// Raw bytes, 8N1, receiver on, modem lines ignored for opening, no flow control.
int SetRawLine(int fd, int rate) {
  termios line{};
  if (::tcgetattr(fd, &line) != 0) return -1;
  ::cfmakeraw(&line);
  line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  line.c_cflag |= CS8 | CREAD | CLOCAL;
  line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  line.c_cc[VMIN] = 0;
  line.c_cc[VTIME] = 0;
  if (::cfsetispeed(&line, SpeedOfRate(rate)) != 0 || ::cfsetospeed(&line, SpeedOfRate(rate)) != 0) return -1;
  return ::tcsetattr(fd, TCSANOW, &line);
}

// Errors after which the device is not coming back.
bool IsVanished(int error) { return error == EIO || error == ENXIO || error == ENODEV || error == EBADF; }

}  // namespace

TermiosPort::TermiosPort(const ComPortMap& devices) {
  for (int port = kFirstComPort; port < kFirstComPort + kComPortCount; ++port) {
    devices_.At(port)->mapped = devices[port - kFirstComPort];
  }
}

TermiosPort::~TermiosPort() {
  for (int port = kFirstComPort; port < kFirstComPort + kComPortCount; ++port) Close(port);
}

void TermiosPort::MapPort(int port, std::string devicePath) {
  if (Device* device = devices_.At(port)) device->mapped = std::move(devicePath);
}

int TermiosPort::FailWithErrno(Device& device, const std::string& what) {
  const int error = errno;
  return device.Fail(IsVanished(error) ? kPortErrGone : kPortErrFail, what, error);
}

int TermiosPort::ResultOf(Device& device, const Transfer& transfer) {
  if (transfer.hungUp) return device.Fail(kPortErrGone, "the device hung up", 0);
  if (transfer.call != nullptr) {
    errno = transfer.error;
    return FailWithErrno(device, std::string(transfer.call) + " failed");
  }
  return static_cast<int>(transfer.bytes);
}

int TermiosPort::Open(int port) {
  Device* device = devices_.Named(port);
  if (device == nullptr) return kPortErrArg;
  if (device->fd.Valid()) return 0;
  device->name = device->mapped;
  UniqueFd fd(::open(device->name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) return device->Fail(kPortErrFail, "cannot open", errno);
  // Exclusive use, so that a second program cannot interleave its bytes with ours.
  if (::ioctl(fd.Get(), TIOCEXCL) != 0 || SetRawLine(fd.Get(), device->baudRate) != 0) {
    return device->Fail(kPortErrFail, "not a usable serial device", errno);
  }
  // A closed line keeps nothing for the next user: drop what arrived meanwhile.
  // Only the input: flushing the output of a pseudo-terminal also discards bytes
  // that the last user wrote and the far end has not read yet. A device that
  // cannot flush shows it at the first Clear.
  (void)::tcflush(fd.Get(), TCIFLUSH);
  device->Opened(std::move(fd));
  return 0;
}

int TermiosPort::Close(int port) {
  Device* device = devices_.At(port);
  if (device == nullptr || !device->fd.Valid()) return 0;
  // A pseudo-terminal keeps the exclusive flag while its other side is open;
  // without this, nobody could open it again. A vanished device has no flag left.
  (void)::ioctl(device->fd.Get(), TIOCNXCL);
  device->fd.Reset();
  return 0;
}

int TermiosPort::ConfigureLine(int port, int baudCode, int lineMode) {
  Device* device = devices_.Open(port);
  if (device == nullptr) return kPortErrArg;
  const int rate = BaudRateOfCode(baudCode);
  if (rate == 0 || lineMode != kLineMode8N1) {
    return device->Fail(kPortErrArg, "unsupported baud code or line mode", 0);
  }
  if (SetRawLine(device->fd.Get(), rate) != 0) return FailWithErrno(*device, "cannot configure the line");
  device->baudRate = rate;
  return 0;
}

int TermiosPort::SetTimeouts(int port, int totalMs, int intervalMs) {
  return devices_.SetTimeouts(port, totalMs, intervalMs);
}

int TermiosPort::Write(int port, std::span<const std::uint8_t> bytes) {
  Device* device = devices_.Open(port);
  if (device == nullptr) return kPortErrArg;
  return ResultOf(*device, WriteWithin(device->fd.Get(), bytes, device->totalMs, Descriptor::Terminal));
}

int TermiosPort::Read(int port, std::span<std::uint8_t> buffer) {
  Device* device = devices_.Open(port);
  if (device == nullptr) return kPortErrArg;
  return ResultOf(*device, ReadWithin(device->fd.Get(), buffer, device->totalMs, device->intervalMs));
}

int TermiosPort::LineStatus(int port) {
  Device* device = devices_.Open(port);
  if (device == nullptr) return kPortErrArg;
  int lines = 0;
  if (::ioctl(device->fd.Get(), TIOCMGET, &lines) != 0) return FailWithErrno(*device, "cannot read the modem lines");
  int status = 0;
  if ((lines & TIOCM_CTS) != 0) status |= kLineCts;
  if ((lines & TIOCM_DSR) != 0) status |= kLineDsr;
  if ((lines & TIOCM_RNG) != 0) status |= kLineRing;
  if ((lines & TIOCM_CAR) != 0) status |= kLineCarrier;
  return status;
}

int TermiosPort::Clear(int port) {
  Device* device = devices_.Open(port);
  if (device == nullptr) return kPortErrArg;
  int waiting = 0;
  if (::ioctl(device->fd.Get(), FIONREAD, &waiting) != 0) return FailWithErrno(*device, "cannot clear");
  if (::tcflush(device->fd.Get(), TCIFLUSH) != 0) return FailWithErrno(*device, "cannot clear");
  return waiting;
}

int TermiosPort::LineRate(int port) const {
  const Device* device = devices_.At(port);
  return device != nullptr && device->fd.Valid() ? device->baudRate : 0;
}

std::string TermiosPort::LastErrorMessage(int port) const { return devices_.LastErrorMessage(port); }
