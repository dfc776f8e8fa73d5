#pragma once

// Files that are not what a reader expects: named pipes, devices, huge and endless files. A
// reader that waits on a pipe is given a writer, so that a test of it fails (it reads what the
// writer sends) rather than hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace rg::test {

// A named pipe at `path`, and a writer that sends `text` to the first that opens it for reading,
// for as long as it lives.
class PipeWithWriter {
 public:
  PipeWithWriter(const std::filesystem::path& path, std::string text) : path_(path) {
    std::filesystem::remove(path);
    ok_ = ::mkfifo(path.c_str(), 0600) == 0;
    if (!ok_) return;
    writer_ = std::thread([this, text = std::move(text)] {
      while (!stop_) {
        // Without a reader this fails at once (ENXIO): it never blocks.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          continue;
        }
        ::fcntl(fd, F_SETFL, 0);
        (void)!::write(fd, text.data(), text.size());
        ::close(fd);
        break;  // once: the reader then sees the text and its end
      }
    });
  }
  ~PipeWithWriter() {
    stop_ = true;
    if (writer_.joinable()) writer_.join();
    std::filesystem::remove(path_);
  }
  PipeWithWriter(const PipeWithWriter&) = delete;
  PipeWithWriter& operator=(const PipeWithWriter&) = delete;
  bool ok() const { return ok_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
  std::atomic<bool> stop_{false};
  std::thread writer_;
};

// A file of `size` bytes that takes no room on the disk (its bytes are zeros).
inline void sparseFile(const std::filesystem::path& path, std::uintmax_t size) {
  std::ofstream(path, std::ios::binary).put('x');
  std::filesystem::resize_file(path, size);
}

// A link to an endless device.
inline void linkToZero(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  std::filesystem::create_symlink("/dev/zero", path);
}

}  // namespace rg::test
