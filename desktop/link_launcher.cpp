/*
 * Starts one child process for each link and remembers its process id with the link until it has
 * ended. poll() must be called regularly after open(): it is what collects ended children, and
 * without it they would stay as zombies and busy() would remain true.
 */
#include "desktop/link_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <ostream>

extern char** environ;

namespace rg {

bool LinkLauncher::open(const std::string& url, std::string& error) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::string program = program_;
  std::string link = url;
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message is made from `rc` and not from
  // errno.
  const int rc = posix_spawnp(&pid, program_.c_str(), &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    error = "no program to open links with (" + program_ + ": " + std::strerror(rc) + ")";
    return false;
  }
  children_.push_back({pid, url});
  return true;
}

void LinkLauncher::poll() {
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
    // Zero means that this child is still running, so its entry stays for the next call.
    if (done == 0) {
      ++it;
      continue;
    }
    if (done == it->pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      diagnostics_ << "rescue-garage: could not open the link " << it->url << ": " << program_
                   << (WIFEXITED(status)
                           ? " ended with status " + std::to_string(WEXITSTATUS(status))
                           : std::string(" was stopped by a signal"))
                   << std::endl;
    }
    // erase() returns the entry after the removed one, so the loop must not step forward here as
    // well.
    it = children_.erase(it);
  }
}

}  // namespace rg
