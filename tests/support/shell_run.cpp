// Spawning bash in a folder and collecting what it prints.
#include "tests/support/shell_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>

extern char** environ;

ShellRun RunInFolder(const std::filesystem::path& folder, const std::string& command) {
  int pipeFds[2];
  // The pipe is made close-on-exec, so bash keeps only the copy put on its standard output. If the
  // pipe cannot be made, the caller gets status -1 and empty outputs.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  const std::filesystem::path errors = folder / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  // Error output goes to a file that is read after the wait. This leaves only one pipe to drain
  // while bash runs.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string shell = "/bin/bash", option = "-c", text = command;
  std::array<char*, 4> argv{shell.data(), option.data(), text.data(), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, shell.c_str(), &actions, nullptr, argv.data(), environ);
  // The parent closes its write end next. Without that, read would never return 0 and the loop
  // below would not end after bash exits.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  ShellRun run;
  std::array<char, 4096> chunk;
  for (;;) {
    const ssize_t got = ::read(pipeFds[0], chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    run.out.append(chunk.data(), static_cast<std::size_t>(got));
  }
  ::close(pipeFds[0]);
  // When the spawn failed, read has already seen end of file on the closed pipe. There is no child
  // to wait for, so status stays -1.
  if (spawned != 0) return run;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // For example, bash killed by signal 9 reports 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errors);
  run.err.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}
