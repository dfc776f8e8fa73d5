#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace rg {

// While it lives, whatever libraries write to the standard error stream goes nowhere: the sound
// library's back ends print lines of their own noise while they look for a device, which the
// user can do nothing about, and decoders complain of broken files. The app says what matters in
// its own words afterwards. Quiet spans never overlap: the stream is the whole process's, and
// two that did could leave it pointing nowhere for good.
class QuietStderr {
 public:
  QuietStderr() : lock_(turn()) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  static std::mutex& turn() {
    static std::mutex m;
    return m;
  }
  std::lock_guard<std::mutex> lock_;
  int saved_ = -1;
};

}  // namespace rg
