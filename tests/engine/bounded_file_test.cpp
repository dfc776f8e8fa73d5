// The one reader of input files: what it refuses, without blocking or reading, and what it reads.
#include "engine/bounded_file.h"

#include <gtest/gtest.h>

#include "tests/engine/hostile_files.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

class BoundedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rg_bounded_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "small") << "twelve bytes";
    std::ofstream(dir_ / "empty");
    test::sparseFile(dir_ / "huge", std::uintmax_t(1536) << 20);
    test::linkToZero(dir_ / "zero");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(BoundedFile, OnlyRegularFilesWithinTheLimitAreRead) {
  test::PipeWithWriter pipe(dir_ / "pipe", "from the pipe");
  ASSERT_TRUE(pipe.ok());
  using K = ReadFault::Kind;
  const struct Case {
    const char* file;
    K kind;
    const char* problem;  // as an asset's problem says it
  } cases[] = {
      {"small", K::None, ""},
      {"empty", K::None, ""},
      {"missing", K::Open, "cannot be read: No such file or directory"},
      {"folder", K::Folder, "cannot be read: it is a folder"},
      {"pipe", K::NotAFile, "cannot be read: it is a named pipe, not a file"},
      {"zero", K::NotAFile, "cannot be read: it is a character device, not a file"},
      {"huge", K::TooLarge, "is 1610612736 bytes, larger than the 64 KiB a test file may be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ReadFault fault;
    const auto text =
        readBoundedFile((dir_ / c.file).string(), 64 << 10, FileKinds::Regular, fault);
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(text.has_value(), c.kind == K::None);
    EXPECT_EQ(assetReadProblem(fault, 64 << 10, "a test file"),
              c.kind == K::None ? "cannot be read" : c.problem);
  }
  ReadFault fault;
  EXPECT_EQ(readBoundedFile((dir_ / "small").string(), 64, FileKinds::Regular, fault),
            "twelve bytes");
  EXPECT_FALSE(readBoundedFile((dir_ / "small").string(), 11, FileKinds::Regular, fault));
  EXPECT_EQ(fault.kind, ReadFault::Kind::TooLarge);
  EXPECT_EQ(fault.size, 12u);
}

// Scripts and settings may come through a pipe or a device: read to their end, or to the limit.
TEST_F(BoundedFile, StreamsAreReadUpToTheLimit) {
  test::PipeWithWriter pipe(dir_ / "pipe", "from the pipe");
  ASSERT_TRUE(pipe.ok());
  ReadFault fault;
  EXPECT_EQ(readBoundedFile((dir_ / "pipe").string(), 100, FileKinds::Streams, fault),
            "from the pipe");
  EXPECT_FALSE(readBoundedFile((dir_ / "zero").string(), 1 << 20, FileKinds::Streams, fault));
  EXPECT_EQ(fault.kind, ReadFault::Kind::TooLarge);
  EXPECT_GT(fault.size, std::uintmax_t(1) << 20);
  EXPECT_EQ(readBoundedFile("/dev/null", 100, FileKinds::Streams, fault), "");
  EXPECT_FALSE(readBoundedFile((dir_ / "folder").string(), 100, FileKinds::Streams, fault));
  EXPECT_EQ(fault.kind, ReadFault::Kind::Folder);
  EXPECT_FALSE(readBoundedFile((dir_ / "huge").string(), 100, FileKinds::Streams, fault));
  EXPECT_EQ(fault.kind, ReadFault::Kind::TooLarge);
}

}  // namespace
}  // namespace rg
