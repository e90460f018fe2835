// The sample BBS reads back through the data library as a consistent board:
// config, areas of every kind, and databases whose HDR and IDX files are in
// step and whose descriptions lie inside their TXT files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/area_file.h"
#include "common/config.h"
#include "common/database_names.h"
#include "common/file_database.h"
#include "merrith/archive_type_choices.h"
#include "tests/support/temp_tree.h"
#include "tools/sample_bbs.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::TempTree;

// One sample for the whole suite: the tests only read it.
class SampleBbsTest : public ::testing::Test {
 public:
  // GoogleTest runs this once before the first test of the suite, so the tree exists when the
  // fixture constructor uses it. A test that changed files here would affect the others.
  static void SetUpTestSuite() {
    tree = new TempTree;
    sample::write_sample_bbs(tree->root());
  }
  static void TearDownTestSuite() {
    delete tree;
    tree = nullptr;
  }

  // Runs anew for each test, with C:\QX as the current directory, as the programs would have it.
  SampleBbsTest() : files(drives(), (tree->root() / "c" / "QX").string()) {}

  // Maps the drives by hand instead of calling sample_drives, so the tests check independently
  // where the writer put things.
  static DriveMap drives() {
    DriveMap map;
    for (const char* letter : {"c", "d", "e"}) map.set(letter[0], (tree->root() / letter).string());
    return map;
  }

  // Keeps blank records too, because a record's index plus one is its area number.
  std::vector<AreaRecord> areas() {
    DosFile file = open_area_file(files, "C:\\QX\\Files.QX");
    std::vector<AreaRecord> records;
    AreaRecord record;
    while (read_next_area_record(file, record)) records.push_back(record);
    return records;
  }

  // Reads the raw bytes through the host path, without the database code, so sizes can be compared
  // directly.
  Bytes read(const std::string& dos_path) const { return testing::read_file(files.host_path(dos_path)); }

  static TempTree* tree;
  FileSystem files;
};

TempTree* SampleBbsTest::tree = nullptr;

TEST_F(SampleBbsTest, ConfigNamesTheFileBaseAndArchiveTypesWithAFreeSlot) {
  const ConfigRecord config = read_config_record(files, make_system_path("C:\\QX", 255));
  EXPECT_EQ(config.file_base_path(), "C:\\QX\\FDB\\");
  const merrith::ArchiveTypeChoices choices = merrith::archive_type_choices(config);
  EXPECT_GE(choices.count, 3);
  const auto used = [&](size_t i) { return !choices.slots[i].empty(); };
  bool gap_between = false;
  for (size_t i = 1; i + 1 < choices.slots.size(); ++i) {
    // The writer fills types 1, 2, 4 and 5, so the gap is found at index 2: it is empty, index 1
    // is used and a later slot is used. The loop bounds keep a neighbour on both sides.
    if (!used(i) && used(i - 1) && std::any_of(choices.slots.begin() + static_cast<long>(i), choices.slots.end(),
                                               [](const std::string& s) { return !s.empty(); })) {
      gap_between = true;
    }
  }
  EXPECT_TRUE(gap_between);
  EXPECT_EQ(choices.slots[0], "1) ZIP  ");
}

// Mostly lower limits, so areas can be added without editing the test. The table now has 40
// records, 4 of them unused. The longest name must be exactly 40 characters, the full width of the
// field.
TEST_F(SampleBbsTest, AreasOfEveryKind) {
  const std::vector<AreaRecord> records = areas();
  EXPECT_GE(records.size(), 35u);
  std::map<char, int> per_drive;
  int unused = 0, cp437 = 0, grouped = 0, alternates = 0;
  size_t longest = 0;
  for (const AreaRecord& area : records) {
    if (area.is_unused()) {
      ++unused;
      EXPECT_EQ(area, AreaRecord{}) << "unused records are blank";
      continue;
    }
    ++per_drive[area.drive_letter()];
    const std::string name = area.name();
    longest = std::max(longest, name.size());
    // The cast matters where char is signed: 0x82 would be -126 and never reach 0x80.
    cp437 += std::any_of(name.begin(), name.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
    grouped += area.group_number() != 0;
    alternates += area.alt_group(1) != 0;
    // Also covers area 23, which has no files but must still have its directory.
    EXPECT_TRUE(fs::is_directory(files.host_path(area.file_path()))) << area.name();
  }
  EXPECT_GE(unused, 2);
  EXPECT_EQ(per_drive['D'], 1);
  EXPECT_GE(per_drive['C'], 10);
  EXPECT_GE(per_drive['E'], 10);
  EXPECT_EQ(longest, 40u);
  EXPECT_GE(cp437, 2);
  EXPECT_GT(grouped, 20);
  EXPECT_GE(alternates, 5);
}

TEST_F(SampleBbsTest, DatabasesAreInStepAndDescriptionsLieInsideTheirTxt) {
  const std::vector<AreaRecord> records = areas();
  FileDatabase db(files, "C:\\QX\\FDB\\");
  int deleted = 0, not_available = 0, multi_line = 0, long_ones = 0, files_checked = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].is_unused()) continue;
    const int area = static_cast<int>(i + 1);
    const Bytes hdr = read(database_file_name(db.file_base_path, DatabaseKind::hdr, AreaNumber{area}));
    const Bytes idx = read(database_file_name(db.file_base_path, DatabaseKind::idx, AreaNumber{area}));
    const Bytes txt = read(database_file_name(db.file_base_path, DatabaseKind::txt, AreaNumber{area}));
    ASSERT_EQ(hdr.size() % HDR_RECORD_SIZE, 0u) << area;
    // Division drops a partial record at the end, so the next check is needed to rule one out in
    // the IDX file.
    ASSERT_EQ(idx.size() / IDX_RECORD_SIZE, hdr.size() / HDR_RECORD_SIZE) << area;
    ASSERT_EQ(idx.size() % IDX_RECORD_SIZE, 0u) << area;
    for (size_t r = 0; r < hdr.size() / HDR_RECORD_SIZE; ++r) {
      HdrRecord record;
      std::copy_n(hdr.begin() + static_cast<long>(r * HDR_RECORD_SIZE), HDR_RECORD_SIZE, record.bytes.begin());
      // Holds even for an empty description, since the writer stores its terminating zero. It must
      // come before the read, which uses this offset.
      ASSERT_LT(record.description_offset(), txt.size()) << area << "/" << r + 1;
      read_description(db, AreaNumber{area}, record.description_offset());
      // The buffer is reused for each record, so the text is copied out; the last byte counted is
      // the terminating zero and is left off.
      const std::string description(db.description_buffer.begin(),
                                    db.description_buffer.begin() + db.description_length - 1);
      deleted += (record.flags() & FILE_DELETED) != 0;
      not_available += (record.flags() & FILE_NOT_AVAILABLE) != 0;
      multi_line += description.find("\r\n") != std::string::npos;
      long_ones += description.size() > 600;
      // Adds the backslash only where the area's path lacks one, as for areas 7 and 26.
      const std::string host = files.host_path(records[i].file_path() +
                                               (records[i].file_path().back() == '\\' ? "" : "\\") +
                                               record.file_name());
      // These three kinds of record have no file on disk: the unused one in area 1, the deleted
      // ones, and the missing one in area 25.
      if (!record.is_unused() && (record.flags() & (FILE_DELETED | FILE_MISSING)) == 0) {
        ASSERT_TRUE(fs::exists(host)) << host;
        EXPECT_EQ(fs::file_size(host), static_cast<uintmax_t>(record.file_size())) << host;
        ++files_checked;
      }
    }
  }
  EXPECT_GE(deleted, 3);
  EXPECT_GE(not_available, 2);
  EXPECT_GE(multi_line, 5);
  EXPECT_GE(long_ones, 1);
  // Guards against the inner checks being skipped; the present tables give 113 files out of 125
  // named records.
  EXPECT_GT(files_checked, 80);
}

TEST_F(SampleBbsTest, TwoRunsWriteTheSameBytes) {
  TempTree second;
  sample::write_sample_bbs(second.root());
  size_t compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(tree->root())) {
    const fs::path relative = fs::relative(entry.path(), tree->root());
    ASSERT_TRUE(fs::exists(second.root() / relative)) << relative;
    // Directories need only exist: the writer sets no time on them, so their times may differ
    // between runs.
    if (!entry.is_regular_file()) continue;
    EXPECT_EQ(testing::read_file(entry.path()), testing::read_file(second.root() / relative)) << relative;
    // Equal only because write_bytes stamps each file with a fixed DOS date after closing it.
    EXPECT_EQ(fs::last_write_time(entry.path()), fs::last_write_time(second.root() / relative)) << relative;
    ++compared;
  }
  // Keeps an empty or nearly empty first tree from passing unnoticed.
  EXPECT_GT(compared, 100u);
}

// Builds text only, so the directory need not exist. The path is already absolute, which keeps the
// result independent of where the test runs.
TEST(SampleBbsSettingsTest, PointAtTheDrivesAndTheSystemDirectory) {
  EXPECT_EQ(sample::sample_bbs_settings("/srv/bbs"),
            "export QX_DRIVES=\"C=/srv/bbs/c;D=/srv/bbs/d;E=/srv/bbs/e\"\n"
            "export QX='C:\\QX'\n"
            "cd /srv/bbs/c/QX\n");
}

}  // namespace
}  // namespace qx
