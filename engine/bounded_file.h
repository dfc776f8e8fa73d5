#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace rg {

// Why a bounded read gave no text.
struct ReadFault {
  enum class Kind {
    None,
    Open,      // it could not be opened (missing, no permission): `error` says why
    Folder,    // a folder, not a file
    NotAFile,  // a pipe, a device or a socket where only a regular file may be; `type` names it
    TooLarge,  // more than the limit
    Read,      // reading failed part-way: `error` says why
    Stopped,   // `stop` said so while a read waited
  };
  Kind kind = Kind::None;
  int error = 0;            // errno, for Open and Read
  std::string type;         // "a named pipe", "a character device", ...
  std::uintmax_t size = 0;  // for TooLarge: its size, or what a stream held when refused
};

// What a read accepts besides regular files.
enum class FileKinds {
  // Regular files only. Anything else (a named pipe, a device, a socket, a folder) is refused
  // without blocking and without reading: the path is checked before it is opened, and the file
  // opened (never waiting for a pipe's writer) is checked again. Assets are read so.
  Regular,
  // Pipes and character devices too, read until their end or the limit (a script on a pipe or
  // standard input). Opening a named pipe waits for its writer.
  Streams,
};

// Reads a whole file of at most `limit` bytes: a larger one is refused as soon as its size shows,
// so that /dev/zero or a huge file never fills the memory. `stop`, when given, is asked when a
// wait is interrupted by a signal: true ends the read (Stopped).
std::optional<std::string> readBoundedFile(const std::string& path, std::size_t limit,
                                           FileKinds kinds, ReadFault& fault,
                                           const std::function<bool()>& stop = nullptr);
// The same from a descriptor already open (standard input), which is left open.
std::optional<std::string> readBoundedFile(int fd, std::size_t limit, FileKinds kinds,
                                           ReadFault& fault,
                                           const std::function<bool()>& stop = nullptr);

// "1 MiB", "64 KiB", "100 bytes".
std::string sizeText(std::size_t bytes);
// The fault of an asset file as the end of a problem line: "cannot be read: it is a named pipe,
// not a file", "is 2000000 bytes, larger than the 1 MiB a drawing may be", "cannot be read: No
// such file or directory". `kind` names what the file is ("a drawing").
std::string assetReadProblem(const ReadFault& fault, std::size_t limit, const std::string& kind);

}  // namespace rg
