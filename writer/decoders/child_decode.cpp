// Runs a decoder in a forked child: limits set there, pixels or the reason sent back through a pipe.
#include "writer/decoders/child_decode.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "model/unique_fd.h"

namespace {

// Reply layout: status byte (1 pixels, 0 reason), then width and height (pixels)
// or the reason's length, as 32-bit host-order values, then the payload.
constexpr std::size_t kMostReplyBytes = std::size_t{3} << 26;  // 8192 x 8192 x 3 and a little

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The address space this process has now, from /proc/self/statm (pages).
std::size_t CurrentAddressSpace() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

[[noreturn]] void RunChild(int out, const std::function<Result<RgbImage>()>& decode, const ChildLimits& limits) {
  // The limit counts from what the child inherited, so a large parent (or a sanitizer's reservations) still works.
  const rlim_t memory = CurrentAddressSpace() + limits.memoryBytes;
  const rlimit addressSpace{memory, memory};
  ::setrlimit(RLIMIT_AS, &addressSpace);
  const auto seconds = static_cast<rlim_t>(limits.wallTime.count() / 1000 + 1);
  const rlimit cpu{seconds, seconds + 1};
  ::setrlimit(RLIMIT_CPU, &cpu);
  std::uint8_t status = 0;
  std::uint32_t header[2] = {0, 0};
  std::string reason;
  std::vector<std::uint8_t> pixels;
  try {
    Result<RgbImage> image = decode();
    if (image) {
      status = 1;
      header[0] = static_cast<std::uint32_t>(image->Width());
      header[1] = static_cast<std::uint32_t>(image->Height());
      pixels = std::move(image->Bytes());
    } else {
      reason = image.Reason();
    }
  } catch (const std::bad_alloc&) {
    reason = "the decoder ran out of memory";
  } catch (const std::exception& error) {
    reason = error.what();
  }
  if (status == 0) header[0] = static_cast<std::uint32_t>(reason.size());
  const bool sent =
      WriteAll(out, &status, 1) && WriteAll(out, header, sizeof header) &&
      (status == 1 ? WriteAll(out, pixels.data(), pixels.size()) : WriteAll(out, reason.data(), reason.size()));
  // No destructors or exit handlers: they belong to the parent.
  ::_exit(sent ? 0 : 1);
}

// Reads exactly size bytes before the deadline; false on end of file, error or time-out.
bool ReadAll(int fd, void* data, std::size_t size, std::chrono::steady_clock::time_point deadline) {
  auto* bytes = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    // Rounded up, so that a poll that times out ends at or after the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd waiting{fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t got = ::read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// Why the child ended without a reply.
std::string EndOf(int status, bool timedOut) {
  if (timedOut) return "the decoder took too long and was stopped";
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU) return "the decoder took too long and was stopped";
    return std::string("the decoder crashed (") + ::strsignal(signal) + ")";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return "the decoder failed (exit status " + std::to_string(WEXITSTATUS(status)) + "), perhaps out of memory";
  }
  return "the decoder ended without an answer";
}

}  // namespace

Result<RgbImage> DecodeInChild(const std::function<Result<RgbImage>()>& decode, const ChildLimits& limits) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return Failure{std::string("cannot start the decoder: ") + std::strerror(errno)};
  UniqueFd in(ends[0]), out(ends[1]);
  const pid_t child = ::fork();
  if (child < 0) return Failure{std::string("cannot start the decoder: ") + std::strerror(errno)};
  if (child == 0) {
    in.Reset();
    RunChild(out.Get(), decode, limits);
  }
  out.Reset();

  const auto deadline = std::chrono::steady_clock::now() + limits.wallTime;
  std::uint8_t status = 0;
  std::uint32_t header[2] = {0, 0};
  bool replied = ReadAll(in.Get(), &status, 1, deadline) && ReadAll(in.Get(), header, sizeof header, deadline);
  std::string reason;
  RgbImage image;
  if (replied && status == 1) {
    const std::size_t bytes = 3 * static_cast<std::size_t>(header[0]) * header[1];
    replied = bytes <= kMostReplyBytes;
    if (replied) {
      image = RgbImage(static_cast<int>(header[0]), static_cast<int>(header[1]));
      replied = ReadAll(in.Get(), image.Bytes().data(), bytes, deadline);
    }
  } else if (replied) {
    replied = header[0] <= 4096;
    if (replied) {
      reason.resize(header[0]);
      replied = ReadAll(in.Get(), reason.data(), reason.size(), deadline);
    }
  }
  // A child that has not ended by now is stopped; it never outlives the call.
  const bool timedOut = !replied && std::chrono::steady_clock::now() >= deadline;
  int waitStatus = 0;
  if (::waitpid(child, &waitStatus, WNOHANG) == 0) {
    if (!replied) ::kill(child, SIGKILL);
    while (::waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
  }
  if (!replied) return Failure{EndOf(waitStatus, timedOut)};
  if (status != 1) return Failure{reason};
  return image;
}
