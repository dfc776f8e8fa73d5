#pragma once

#include <sys/types.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace rg {

// Opens store links on the desktop through the system's opener (xdg-open), without waiting for
// it: the window goes on while the browser or store starts. When no opener exists, open() says
// so at once; when the opener ends in failure (no browser, no handler for market: links), poll()
// says so with one line on `diagnostics`. The opener's own messages are kept off the terminal.
class LinkLauncher {
 public:
  explicit LinkLauncher(std::ostream& diagnostics, std::string program = "xdg-open")
      : diagnostics_(diagnostics), program_(std::move(program)) {}
  // False with the reason when the opener could not be started.
  bool open(const std::string& url, std::string& error);
  // Reports openers that have ended in failure since the last call; never waits.
  void poll();
  // Whether an opener still runs.
  bool busy() const { return !children_.empty(); }

 private:
  struct Child {
    pid_t pid;
    std::string url;
  };
  std::ostream& diagnostics_;
  std::string program_;
  std::vector<Child> children_;
};

}  // namespace rg
