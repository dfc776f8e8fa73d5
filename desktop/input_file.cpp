#include "desktop/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "desktop/stop_signal.h"
#include "platform/base/parse_number.h"

namespace rg {

namespace {

// Closes the file when reading ends, however it ends.
class Fd {
 public:
  explicit Fd(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~Fd() {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
  bool owned_;
};

std::string sizeText(std::size_t bytes) {
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> readInputFile(const std::string& path, std::size_t limit,
                                         const std::string& what, std::string& error) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? std::string("standard input") : quote(path);
  // A named pipe waits here for its writer, as a pipe should; a stop signal ends the wait.
  Fd fd(standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC), !standardInput);
  if (fd.get() < 0 && errno == EINTR) {
    error = "stopped while opening " + what;
    return std::nullopt;
  }
  if (fd.get() < 0) {
    error = "cannot read " + what + " " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error = "cannot read " + what + " " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(st.st_mode)) {
    error = what + " " + name + " is a folder, not a file";
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
    error = what + " " + name + " is not a file";
    return std::nullopt;
  }
  if (S_ISREG(st.st_mode) && std::size_t(st.st_size) > limit) {
    error = what + " " + name + " is larger than " + sizeText(limit);
    return std::nullopt;
  }
  std::string text;
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR && stopSignal() == 0) continue;
      if (errno == EINTR) {
        error = "stopped while reading " + what;
        return std::nullopt;
      }
      error = "cannot read " + what + " " + name + ": " + std::strerror(errno);
      return std::nullopt;
    }
    if (text.size() + std::size_t(n) > limit) {
      error = what + " " + name + " is larger than " + sizeText(limit);
      return std::nullopt;
    }
    text.append(buf, std::size_t(n));
  }
  return text;
}

}  // namespace rg
