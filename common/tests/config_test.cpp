// The system path from QX and reading CONFIG.QX.
#include <gtest/gtest.h>

#include <functional>

#include "common/config.h"
#include "platform/files/run_time_error.h"
#include "tests/support/bbs_fixture.h"

namespace qx {
namespace {

using testing::BbsFixture;
using testing::Bytes;

// The text is cut to the capacity first, and a backslash is added only when it lacks one and there
// is room. So 78 characters at capacity 79 gain one, while 79 or 90 characters both end as 79
// without it.
TEST(SystemPathTest, BackslashAppendedWithinCapacity) {
  const struct {
    std::string qx;
    size_t capacity;
    std::string expected;
  } cases[] = {
      {"C:\\QX", 79, "C:\\QX\\"},
      {"C:\\QX\\", 79, "C:\\QX\\"},
      {"", 79, "\\"},
      {"\\", 255, "\\"},
      {std::string(78, 'a'), 79, std::string(78, 'a') + "\\"},
      {std::string(79, 'a'), 79, std::string(79, 'a')},    // full: no room for it
      {std::string(90, 'a'), 79, std::string(79, 'a')},    // cut first
      {std::string(90, 'a'), 255, std::string(90, 'a') + "\\"},
      {std::string(300, 'b'), 255, std::string(255, 'b')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(make_system_path(c.qx, c.capacity), c.expected) << c.qx.size() << "/" << c.capacity;
  }
}

// tovask keeps 79 characters as they stand; pallidor, which builds directory
// names from the path, up to 255 ending in a backslash. Any path without a
// drive letter, a host path above all, is put on a drive that no drive map
// holds, so nothing under it is ever found or written; the rest of the text
// stays as CONFIG.QX gives it, cut as a path with a drive is.
TEST(ConfigRecordTest, TheFileBasePathAsEachProgramKeepsIt) {
  // A drive in the text counts towards the capacity, but the "?:" put in front does not: at 79,
  // "d:" leaves room for 77 'p', while 100 'p' without a drive keep 79 behind "?:". A digit is no
  // drive letter, so "1:" gets the prefix too. The rows with 255 characters show that a full text
  // gets no backslash.
  const struct {
    std::string configured;
    size_t capacity;
    BaseEnding ending;
    std::string kept;
  } cases[] = {
      {"C:\\QX\\FDB\\", 79, BaseEnding::as_stored, "C:\\QX\\FDB\\"},
      {"C:\\QX\\FDB", 79, BaseEnding::as_stored, "C:\\QX\\FDB"},
      {"d:" + std::string(98, 'p'), 79, BaseEnding::as_stored, "d:" + std::string(77, 'p')},
      {"D:" + std::string(253, 'p'), 79, BaseEnding::as_stored, "D:" + std::string(77, 'p')},
      {"", 79, BaseEnding::as_stored, "?:"},
      {"/etc/", 79, BaseEnding::as_stored, "?:/etc/"},
      {"\\srv\\x\\", 79, BaseEnding::as_stored, "?:\\srv\\x\\"},
      {"\\QX\\FDB\\", 79, BaseEnding::as_stored, "?:\\QX\\FDB\\"},
      {"QX\\FDB\\", 79, BaseEnding::as_stored, "?:QX\\FDB\\"},
      {"1:\\FDB\\", 79, BaseEnding::as_stored, "?:1:\\FDB\\"},
      {std::string(100, 'p'), 79, BaseEnding::as_stored, "?:" + std::string(79, 'p')},
      {"C:\\QX\\FDB\\", 255, BaseEnding::backslash, "C:\\QX\\FDB\\"},
      {"C:\\QX\\FDB", 255, BaseEnding::backslash, "C:\\QX\\FDB\\"},
      {"C:" + std::string(100, 'p'), 255, BaseEnding::backslash, "C:" + std::string(100, 'p') + "\\"},
      {"C:" + std::string(253, 'p'), 255, BaseEnding::backslash, "C:" + std::string(253, 'p')},
      {"", 255, BaseEnding::backslash, "?:\\"},
      {"/etc", 255, BaseEnding::backslash, "?:/etc\\"},
      {"\\srv\\x", 255, BaseEnding::backslash, "?:\\srv\\x\\"},
      {"QX\\FDB\\", 255, BaseEnding::backslash, "?:QX\\FDB\\"},
      {std::string(255, 'p'), 255, BaseEnding::backslash, "?:" + std::string(255, 'p')},
  };
  for (const auto& c : cases) {
    ConfigRecord config;
    config.set_file_base_path(c.configured);
    EXPECT_EQ(kept_file_base_path(config, c.capacity, c.ending), c.kept) << c.configured;
  }
}

// Pins the layout to literal offsets, so that a setter and getter wrong in the same way cannot
// agree with each other. Entries count from 1 and lie 126 bytes apart: entry 10 has its length
// byte at 3663 + 9 * 126 = 4797 and its first character right behind it.
TEST(ConfigRecordTest, FileBasePathAndArchiveEntriesAtTheirOffsets) {
  ConfigRecord config;
  config.set_file_base_path("C:\\QX\\FDB\\");
  config.set_archive_extension(1, "ZIP");
  config.set_archive_extension(10, "SQZ");
  EXPECT_EQ(config.bytes[3089], 10);
  EXPECT_EQ(config.bytes[3090], 'C');
  EXPECT_EQ(config.bytes[3663], 3);
  EXPECT_EQ(config.bytes[3664], 'Z');
  EXPECT_EQ(config.bytes[3663 + 9 * 126], 3);
  EXPECT_EQ(config.bytes[3663 + 9 * 126 + 1], 'S');
  // Only the length byte is raised, to the largest it can hold; the path must then read as 255
  // characters, taking in the bytes behind the stored text.
  config.bytes[3089] = 255;
  EXPECT_EQ(config.file_base_path().size(), 255u);
  EXPECT_THROW(config.archive_extension(0), std::out_of_range);
  EXPECT_THROW(config.archive_extension(11), std::out_of_range);
}

// The members are public because the case table below reaches them through a ReadConfigTest
// reference, which a derived test class could not do with protected ones.
class ReadConfigTest : public ::testing::Test {
 public:
  BbsFixture bbs;
  void write_config_bytes(size_t size) {
    Bytes bytes(size);
    // Neighbouring bytes differ and the pattern repeats only after 256 bytes (byte 37 is 259,
    // stored as 3), so a record read a few bytes off its place fails the comparison.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    bbs.write("C:\\QX\\CONFIG.QX", bytes);
  }
};

TEST_F(ReadConfigTest, ExactAndLongerFilesReadAlike) {
  // The 500 bytes behind the record in the longer file must neither stop the read nor change what
  // it returns.
  for (size_t size : {CONFIG_RECORD_SIZE, CONFIG_RECORD_SIZE + 500}) {
    write_config_bytes(size);
    const ConfigRecord config = read_config_record(bbs.files, "C:\\QX\\");
    for (size_t i = 0; i < CONFIG_RECORD_SIZE; ++i) {
      ASSERT_EQ(config.bytes[i], static_cast<uint8_t>(i * 7)) << i << " of " << size;
    }
  }
}

TEST_F(ReadConfigTest, TheFixtureConfigReadsBack) {
  // QX is given without its backslash here, so this also covers make_system_path and
  // read_config_record working together.
  const ConfigRecord config = read_config_record(bbs.files, make_system_path("C:\\QX", 255));
  EXPECT_EQ(config.file_base_path(), "C:\\QX\\FDB\\");
  EXPECT_EQ(config.bytes, bbs.config.bytes);
}

TEST_F(ReadConfigTest, ShortMissingOrUnreachableFileStops) {
  const struct {
    const char* what;
    std::function<void(ReadConfigTest&)> arrange;
    std::string system_path;
    DosCode code;
  } cases[] = {
      {"short", [](ReadConfigTest& t) { t.write_config_bytes(CONFIG_RECORD_SIZE - 1); }, "C:\\QX\\",
       DOS_READ_PAST_END},
      {"empty", [](ReadConfigTest& t) { t.write_config_bytes(0); }, "C:\\QX\\", DOS_READ_PAST_END},
      {"missing", [](ReadConfigTest& t) { t.bbs.remove("C:\\QX\\CONFIG.QX"); }, "C:\\QX\\",
       DOS_FILE_NOT_FOUND},
      {"no directory", [](ReadConfigTest&) {}, "C:\\NOWHERE\\", DOS_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    // Each case starts from a good CONFIG.QX again, since the one before may have cut it short or
    // removed it.
    bbs.write_config();
    c.arrange(*this);
    try {
      read_config_record(bbs.files, c.system_path);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": no stop";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, c.code) << c.what;
      // The stop must name the file: setting_advice finds the path in this text and chooses its
      // advice by the file name.
      EXPECT_NE(error.where.find("CONFIG.QX"), std::string::npos) << error.where;
    }
  }
}

// CONFIG.QX is only ever read: a copy the sysop made read-only still serves.
TEST_F(ReadConfigTest, ReadOnlyFileIsReadAlike) {
  // Only the owner's write permission is taken away, so an open that asked for write access would
  // be refused to an ordinary user.
  std::filesystem::permissions(bbs.host("C:\\QX\\CONFIG.QX"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(read_config_record(bbs.files, "C:\\QX\\").bytes, bbs.config.bytes);
}

TEST_F(ReadConfigTest, EmptyQxLooksInTheRootOfTheCurrentDrive) {
  // An empty QX becomes a lone backslash, so the file is looked for as "\CONFIG.QX", with no drive
  // letter, and the copy placed in the root of C: is the one to be found.
  bbs.write("C:\\CONFIG.QX", testing::to_bytes(bbs.config.bytes));
  const ConfigRecord config = read_config_record(bbs.files, make_system_path("", 79));
  EXPECT_EQ(config.file_base_path(), "C:\\QX\\FDB\\");
}

}  // namespace
}  // namespace qx
