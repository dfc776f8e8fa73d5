/*
 * Reads a file or standard input into memory under a byte limit and turns each kind of fault into
 * one readable line.
 */
#include "desktop/input_file.h"

#include <unistd.h>

#include <cstring>

#include "desktop/stop_signal.h"
#include "engine/bounded_file.h"
#include "platform/base/parse_number.h"

namespace rg {

std::optional<std::string> readInputFile(const std::string& path, std::size_t limit,
                                         const std::string& what, std::string& error) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? std::string("standard input") : quote(path);
  // Handed to the reader so that it can give up once a stop signal is noted, which comes back as
  // the Stopped fault.
  const auto stopped = [] { return stopSignal() != 0; };
  ReadFault fault;
  // Standard input is read through its descriptor, so "-" is not looked up as a file name; a file
  // called that can be given as ./- instead.
  auto text = standardInput
                  ? readBoundedFile(STDIN_FILENO, limit, FileKinds::Streams, fault, stopped)
                  : readBoundedFile(path, limit, FileKinds::Streams, fault, stopped);
  // Only None returns the text; the other cases set error and leave the switch for the empty
  // result.
  switch (fault.kind) {
    case ReadFault::Kind::None:
      return text;
    case ReadFault::Kind::Open:
    case ReadFault::Kind::Read:
      error = "cannot read " + what + " " + name + ": " + std::strerror(fault.error);
      break;
    case ReadFault::Kind::Folder:
      error = what + " " + name + " is a folder, not a file";
      break;
    case ReadFault::Kind::NotAFile:
      error = what + " " + name + " is not a file";
      break;
    case ReadFault::Kind::TooLarge:
      error = what + " " + name + " is larger than " + sizeText(limit);
      break;
    case ReadFault::Kind::Stopped:
      error = "stopped while reading " + what;
      break;
  }
  return std::nullopt;
}

}  // namespace rg
