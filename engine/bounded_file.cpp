#include "engine/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace rg {

namespace {

// Closes the file when reading ends, however it ends.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string typeOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The checks that a file's status allows before anything is read from it.
bool admitted(const struct stat& st, std::size_t limit, FileKinds kinds, ReadFault& fault) {
  if (S_ISDIR(st.st_mode)) {
    fault.kind = ReadFault::Kind::Folder;
    return false;
  }
  const bool stream = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode);
  if (!S_ISREG(st.st_mode) && !(kinds == FileKinds::Streams && stream)) {
    fault.kind = ReadFault::Kind::NotAFile;
    fault.type = typeOf(st.st_mode);
    return false;
  }
  if (S_ISREG(st.st_mode) && std::uintmax_t(st.st_size) > limit) {
    fault.kind = ReadFault::Kind::TooLarge;
    fault.size = std::uintmax_t(st.st_size);
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> readBoundedFile(int fd, std::size_t limit, FileKinds kinds,
                                           ReadFault& fault, const std::function<bool()>& stop) {
  fault = {};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    fault.kind = ReadFault::Kind::Open;
    fault.error = errno;
    return std::nullopt;
  }
  if (!admitted(st, limit, kinds, fault)) return std::nullopt;
  std::string text;
  if (S_ISREG(st.st_mode)) text.reserve(std::size_t(st.st_size));
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR && !(stop && stop())) continue;
      fault.kind = errno == EINTR ? ReadFault::Kind::Stopped : ReadFault::Kind::Read;
      fault.error = errno;
      return std::nullopt;
    }
    // A file that grows while it is read is held to the limit too.
    if (text.size() + std::size_t(n) > limit) {
      fault.kind = ReadFault::Kind::TooLarge;
      fault.size = text.size() + std::size_t(n);
      return std::nullopt;
    }
    text.append(buf, std::size_t(n));
  }
  return text;
}

std::optional<std::string> readBoundedFile(const std::string& path, std::size_t limit,
                                           FileKinds kinds, ReadFault& fault,
                                           const std::function<bool()>& stop) {
  fault = {};
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
  if (kinds == FileKinds::Regular) {
    // Checked before it is opened: opening a device may do something of its own, and opening a
    // named pipe waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      fault.kind = ReadFault::Kind::Open;
      fault.error = errno;
      return std::nullopt;
    }
    if (!admitted(st, limit, kinds, fault)) return std::nullopt;
    // Never waits, should the file have been swapped for a pipe since; checked again once open.
    flags |= O_NONBLOCK;
  }
  int fd = -1;
  while (true) {
    fd = ::open(path.c_str(), flags);
    if (fd >= 0 || errno != EINTR) break;
    // A named pipe script waits here for its writer, as a pipe should; a stop ends the wait.
    if (stop && stop()) {
      fault.kind = ReadFault::Kind::Stopped;
      fault.error = EINTR;
      return std::nullopt;
    }
  }
  if (fd < 0) {
    fault.kind = ReadFault::Kind::Open;
    fault.error = errno;
    return std::nullopt;
  }
  Fd owned(fd);
  return readBoundedFile(owned.get(), limit, kinds, fault, stop);
}

std::string sizeText(std::size_t bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
  }
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string assetReadProblem(const ReadFault& fault, std::size_t limit, const std::string& kind) {
  switch (fault.kind) {
    case ReadFault::Kind::None:
      break;
    case ReadFault::Kind::Open:
    case ReadFault::Kind::Read:
      return std::string("cannot be read: ") + std::strerror(fault.error);
    case ReadFault::Kind::Folder:
      return "cannot be read: it is a folder";
    case ReadFault::Kind::NotAFile:
      return "cannot be read: it is " + fault.type + ", not a file";
    case ReadFault::Kind::TooLarge:
      return "is " + std::to_string(fault.size) + " bytes, larger than the " + sizeText(limit) +
             " " + kind + " may be";
    case ReadFault::Kind::Stopped:
      return "cannot be read: stopped";
  }
  return "cannot be read";
}

}  // namespace rg
