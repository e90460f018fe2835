// Names of the database files and their working names.
#include "common/database_names.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// The kind picks both the directory and the default ending, and an empty extension argument asks
// for that default. A given extension replaces only the ending: hdr with area 7 and ".$$$" still
// lies in the HDR directory, as FDB7.$$$. Numbers are written without padding, so 7, 12 and 1000
// give names of different lengths.
TEST(DatabaseNamesTest, BaseKindNumberAndExtension) {
  const struct {
    std::string base;
    DatabaseKind kind;
    int area;
    std::string extension;
    std::string expected;
  } cases[] = {
      {"C:\\QX\\FDB\\", DatabaseKind::hdr, 7, "", "C:\\QX\\FDB\\HDR\\FDB7.HDR"},
      {"C:\\QX\\FDB\\", DatabaseKind::idx, 7, "", "C:\\QX\\FDB\\IDX\\FDB7.IDX"},
      {"C:\\QX\\FDB\\", DatabaseKind::txt, 7, "", "C:\\QX\\FDB\\TXT\\FDB7.TXT"},
      {"D:\\FILES\\", DatabaseKind::hdr, 12, "", "D:\\FILES\\HDR\\FDB12.HDR"},
      {"D:\\FILES\\", DatabaseKind::idx, 12, "", "D:\\FILES\\IDX\\FDB12.IDX"},
      {"D:\\FILES\\", DatabaseKind::txt, 12, "", "D:\\FILES\\TXT\\FDB12.TXT"},
      {"C:\\QX\\FDB\\", DatabaseKind::hdr, 1000, "", "C:\\QX\\FDB\\HDR\\FDB1000.HDR"},
      {"C:\\QX\\FDB\\", DatabaseKind::hdr, 7, ".$$$", "C:\\QX\\FDB\\HDR\\FDB7.$$$"},
      {"C:\\QX\\FDB\\", DatabaseKind::idx, 7, ".$$$", "C:\\QX\\FDB\\IDX\\FDB7.$$$"},
      {"C:\\QX\\FDB\\", DatabaseKind::txt, 3, ".TMP", "C:\\QX\\FDB\\TXT\\FDB3.TMP"},
      {"C:\\QX\\FDB\\", DatabaseKind::hdr, 45, ".DEL", "C:\\QX\\FDB\\HDR\\FDB45.DEL"},
      // A configured base is put in front as it stands.
      {"C:\\QX\\FDB", DatabaseKind::hdr, 1, "", "C:\\QX\\FDBHDR\\FDB1.HDR"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(database_file_name(c.base, c.kind, AreaNumber{c.area}, c.extension), c.expected);
  }
}

// The way back accepts a name only when it is FDB, a positive number and exactly the given
// extension, with nothing before, between or after. FDB0 and FDB-1 are refused, so numbers start
// at 1, and 99999999999 gives nullopt because it does not fit an int.
TEST(DatabaseNamesTest, EntryNamesAndTheirNumbersBack) {
  EXPECT_EQ(database_entry_name(7, ".HDR"), "FDB7.HDR");
  EXPECT_EQ(database_entry_name(1000, ".$$$"), "FDB1000.$$$");
  // The extension is put on as it stands, so a wildcard passes through into a search pattern.
  EXPECT_EQ(database_entry_name(12, ".*"), "FDB12.*");
  const struct {
    std::string_view name;
    std::string_view extension;
    std::optional<int> number;
  } cases[] = {
      {"FDB7.HDR", ".HDR", 7},
      {"FDB1000.$$$", ".$$$", 1000},
      {"FDB7.HDR", ".IDX", std::nullopt},
      {"FDB.HDR", ".HDR", std::nullopt},
      {"FDB0.HDR", ".HDR", std::nullopt},
      {"FDB-1.HDR", ".HDR", std::nullopt},
      {"FDB7X.HDR", ".HDR", std::nullopt},
      {"XFDB7.HDR", ".HDR", std::nullopt},
      {"FDB99999999999.HDR", ".HDR", std::nullopt},
      {"FDB7", "", 7},
  };
  for (const auto& c : cases) {
    // FDB7.HDR is in the table with two extensions and two results, so the message needs both
    // inputs.
    EXPECT_EQ(number_of_database_entry(c.name, c.extension), c.number)
        << c.name << " " << c.extension;
  }
}

TEST(DatabaseNamesTest, KindTexts) {
  EXPECT_EQ(kind_text(DatabaseKind::hdr), "HDR");
  EXPECT_EQ(kind_text(DatabaseKind::idx), "IDX");
  EXPECT_EQ(kind_text(DatabaseKind::txt), "TXT");
  // The extension is the kind's text with the dot already in front.
  EXPECT_EQ(kind_extension(DatabaseKind::idx), ".IDX");
}

}  // namespace
}  // namespace qx
