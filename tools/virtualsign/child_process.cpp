// Spawning, reading the device path or address from, and reaping the virtual sign.
#include "tools/virtualsign/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/deadline.h"

// Passed to posix_spawn so that the child gets this process's environment.
extern char** environ;

namespace {

// kStartWait bounds the wait for the first line; kStopWait bounds the wait after SIGTERM before
// SIGKILL.
constexpr auto kStartWait = std::chrono::seconds(10);
constexpr auto kStopWait = std::chrono::seconds(5);

// When pidfd_open fails, the UniqueFd holds -1, and WaitForExit then falls back to a single
// WNOHANG check.
UniqueFd PidFd(pid_t pid) { return UniqueFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))); }

// Reads one line within the wait; none on end of file, error or timeout.
std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds wait) {
  std::string line;
  const auto deadline = SteadyClock::now() + wait;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    // The poll timeout is worked out from one deadline on each pass, so the whole line shares a
    // single wait rather than a wait per byte.
    if (::poll(&ready, 1, PollMillisecondsUntil(deadline)) <= 0) return std::nullopt;
    char c = 0;
    // One byte at a time, so nothing after the newline is taken from the pipe.
    const ssize_t got = ::read(fd, &c, 1);
    // A read interrupted by a signal is retried; end of file or any other error ends with no line.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace

Result<std::unique_ptr<VirtualSignProcess>> VirtualSignProcess::Start(const std::filesystem::path& executable,
                                                                      const std::vector<std::string>& args) {
  auto process = Spawn(executable, args);
  if (!process) return process;
  // If the read fails, the process object is destroyed here, and its destructor stops and reaps
  // the child.
  if (Status read = (*process)->ReadDevicePath(); !read) return Failure{read.Reason()};
  return process;
}

std::vector<Result<std::unique_ptr<VirtualSignProcess>>> VirtualSignProcess::StartTogether(
    const std::filesystem::path& executable, const std::vector<std::vector<std::string>>& argLists) {
  std::vector<Result<std::unique_ptr<VirtualSignProcess>>> processes;
  // Every child is spawned before any line is read, so their start-ups overlap; each read then
  // waits up to kStartWait on its own.
  for (const auto& args : argLists) processes.push_back(Spawn(executable, args));
  for (auto& process : processes) {
    if (!process) continue;
    if (Status read = (*process)->ReadDevicePath(); !read) process = Failure{read.Reason()};
  }
  return processes;
}

Status VirtualSignProcess::ReadDevicePath() {
  const auto path = ReadLine(output_.Get(), kStartWait);
  if (!path) return Failure{"the virtual sign printed no device path"};
  devicePath_ = *path;
  return {};
}

Result<std::unique_ptr<VirtualSignProcess>> VirtualSignProcess::Spawn(const std::filesystem::path& executable,
                                                                      const std::vector<std::string>& args) {
  int pipeFds[2];
  // Both ends are close-on-exec; the descriptor that dup2 makes as the child's standard output
  // does not carry that flag, so only it survives the exec.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return Failure{std::string("pipe: ") + std::strerror(errno)};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);

  std::vector<std::string> argv{executable.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // argv[0] is the executable's path; the pointers point into argv's strings, which live until
  // posix_spawn has returned.
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, executable.c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  UniqueFd output(pipeFds[0]);
  // On failure, output closes the read end when it goes out of scope.
  if (spawned != 0) return Failure{executable.string() + ": " + std::strerror(spawned)};
  return std::unique_ptr<VirtualSignProcess>(new VirtualSignProcess(pid, PidFd(pid), std::move(output)));
}

std::optional<int> VirtualSignProcess::WaitForExit(std::chrono::milliseconds wait) {
  if (exitStatus_) return exitStatus_;
  pollfd ended{pidFd_.Get(), POLLIN, 0};
  // Without a valid pidfd there is no waiting: waitpid below checks once with WNOHANG.
  if (pidFd_.Valid() && ::poll(&ended, 1, static_cast<int>(wait.count())) <= 0) return std::nullopt;
  int status = 0;
  if (::waitpid(pid_, &status, pidFd_.Valid() ? 0 : WNOHANG) != pid_) return std::nullopt;
  // A signal's end is reported as 128 plus the signal number: SIGTERM (15) gives 143.
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exitStatus_;
}

VirtualSignProcess::~VirtualSignProcess() {
  // A child that has already been reaped is not signalled again.
  if (!exitStatus_) {
    ::kill(pid_, SIGTERM);
    if (!WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(kStopWait))) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
}
