/*
 * Encodes a picture as PNG in memory, then puts it on disk through a temporary file and a rename.
 * `writePngFile` checks the destination before encoding and encodes before creating anything, so a
 * refused path or a failed encoding leaves the folder untouched. `encode` gives SDL_image a stream
 * whose callbacks append to a `Sink`, and `writeAll` passes the collected bytes to the temporary
 * file.
 */
#include "platform/render/png_file.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/base/parse_number.h"

namespace rg {

namespace {

// An SDL stream that collects what is written into memory.
struct Sink {
  std::vector<unsigned char> bytes;
};

size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* sink = static_cast<Sink*>(rw->hidden.unknown.data1);
  const auto* p = static_cast<const unsigned char*>(data);
  sink->bytes.insert(sink->bytes.end(), p, p + size * count);
  return count;
}
Sint64 sinkSize(SDL_RWops* rw) {
  return Sint64(static_cast<Sink*>(rw->hidden.unknown.data1)->bytes.size());
}
Sint64 sinkSeek(SDL_RWops* rw, Sint64, int) {
  return sinkSize(rw);
}
size_t sinkRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}
int sinkClose(SDL_RWops* rw) {
  // Frees the stream alone: the `Sink` belongs to `encode`, which takes its bytes after the close.
  SDL_FreeRW(rw);
  return 0;
}

bool encode(const Image& image, std::vector<unsigned char>& out, std::string& error) {
  // The surface borrows the image's pixels without copying them, so they must outlive it, and
  // freeing it leaves them in place.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(image.pixels.data()), image.width, image.height, 32,
      image.width * 4, image.sdlFormat());
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  Sink sink;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(s);
    error = SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = sinkSize;
  rw->seek = sinkSeek;
  rw->read = sinkRead;
  rw->write = sinkWrite;
  rw->close = sinkClose;
  rw->hidden.unknown.data1 = &sink;
  // The 1 hands the stream over to be closed, which runs `sinkClose`; `rw` must not be used
  // afterwards.
  const bool ok = IMG_SavePNG_RW(s, rw, 1) == 0;
  SDL_FreeSurface(s);
  if (!ok) {
    error = std::string("cannot make the PNG: ") + IMG_GetError();
    return false;
  }
  out = std::move(sink.bytes);
  return true;
}

const char* kindOf(mode_t m) {
  if (S_ISLNK(m)) return "a symbolic link";
  if (S_ISDIR(m)) return "a folder";
  if (S_ISFIFO(m)) return "a named pipe";
  if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
  if (S_ISSOCK(m)) return "a socket";
  return "not a regular file";
}

bool writeAll(int fd, const std::vector<unsigned char>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One call may take only part: if 4096 of 10000 bytes go, the next starts at offset 4096 with
    // 5904 left.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

}  // namespace

bool writePngFile(const Image& image, const std::string& file, std::string& error) {
  namespace fs = std::filesystem;
  const std::string name = quote(file);
  if (file.empty() || file.back() == '/') {
    error = "cannot write " + name + ": not a file name";
    return false;
  }
  struct stat st {};
  // `lstat` looks at a link itself, not at what it points to. When nothing exists at the path it
  // fails, and the write goes ahead.
  if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = "will not write " + name + ": it is " + kindOf(st.st_mode) +
            ", and screenshots replace only regular files";
    return false;
  }
  const fs::path path(file);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = "cannot write " + name + ": no folder " + quote(folder.string());
    return false;
  }
  std::vector<unsigned char> png;
  if (!encode(image, png, error)) return false;

  std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  // Fills in the X's within `temp` itself, which then holds the real name for the rename or the
  // unlink.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot write in " + quote(folder.string()) + ": " + std::strerror(errno);
    return false;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // mkostemp creates the file as 0600; with a mask of 022 this widens it to 0644, as an ordinary
  // new file would have.
  bool ok = writeAll(fd, png) && ::fchmod(fd, 0666 & ~mask) == 0;
  const int writeErrno = errno;
  // `close` stands before `&& ok` so that the descriptor is released even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), file.c_str()) == 0) return true;
  error = "cannot write " + name + ": " + std::strerror(ok ? errno : writeErrno);
  ::unlink(temp.c_str());
  return false;
}

}  // namespace rg
