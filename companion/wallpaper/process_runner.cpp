/*
 * Starts a child process straight from an argument list, optionally gathers what it prints, and
 * waits for it to end. RunProgram spawns, reads the pipe to its end and only then collects the
 * exit status; waiting first could hang, with the child blocked on a full pipe. FindProgram is a
 * separate lookup that starts nothing and returns the first regular, executable match.
 */
#include "companion/wallpaper/process_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace zephlow::companion {
namespace {

constexpr std::size_t kMaxOutputBytes = 1024 * 1024;

}  // namespace

ProcessResult RunProgram(const Command& command, bool capture_output) {
  ProcessResult result;
  if (command.empty() || command.front().empty()) return result;

  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);

  int pipe_fds[2] = {-1, -1};
  if (capture_output && ::pipe2(pipe_fds, O_CLOEXEC) != 0) return result;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null",
                                   O_RDONLY, 0);
  if (capture_output) {
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  }
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr,
                                     argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before the read loop, or the pipe would never report end of
  // file.
  if (capture_output) ::close(pipe_fds[1]);
  if (spawned != 0) {
    if (capture_output) ::close(pipe_fds[0]);
    return result;
  }
  result.started = true;

  if (capture_output) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      // Past the cap the output is still read but dropped, so the child can finish writing. The
      // check precedes the append, so the text may exceed the cap by part of one buffer.
      if (result.output.size() < kMaxOutputBytes) {
        result.output.append(buffer, static_cast<std::size_t>(n));
      }
    }
    ::close(pipe_fds[0]);
  }

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return result;
  }
  if (WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // A child ended by SIGKILL (9) gives 137.
    result.exit_code = 128 + WTERMSIG(status);
  }
  return result;
}

std::string FindProgram(std::string_view name, std::string_view path_variable) {
  if (name.empty() || name.find('/') != std::string_view::npos) {
    return std::string(name);
  }
  while (true) {
    const std::size_t colon = path_variable.find(':');
    std::string dir(path_variable.substr(0, colon));
    // An empty entry means the current directory: "/usr/bin::/bin" tries /usr/bin, then ".", then
    // /bin.
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + std::string(name);
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) break;
    path_variable.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace zephlow::companion
