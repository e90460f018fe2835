// merrith's archive-type choices from CONFIG.QX.
#include "merrith/archive_type_choices.h"

#include <gtest/gtest.h>

#include "tests/support/bbs_fixture.h"

namespace qx::merrith {
namespace {

// ConfigRecord entries become numbered menu texts, and these tests pin the numbering, the
// ten-character limit and the count. A slot keeps its entry's position while its number counts
// used entries only: with entry 3 unset, LZH sits in slots[3] but is choice 3.
TEST(ArchiveTypeChoicesTest, NumbersRunOverUsedEntriesOnly) {
  ConfigRecord config;
  config.set_archive_extension(1, "ZIP");
  config.set_archive_extension(2, "ARJ");
  config.set_archive_extension(4, "LZH");
  const ArchiveTypeChoices choices = archive_type_choices(config);
  EXPECT_EQ(choices.count, 3);
  EXPECT_EQ(choices.slots[0], "1) ZIP  ");
  EXPECT_EQ(choices.slots[1], "2) ARJ  ");
  EXPECT_EQ(choices.slots[2], "");
  EXPECT_EQ(choices.slots[3], "3) LZH  ");
  for (size_t i = 4; i < 10; ++i) EXPECT_EQ(choices.slots[i], "") << i;
}

// "1) LONGEXT" fills the ten characters exactly, leaving no room for the trailing blanks; "10)
// LONGEXT" would need eleven, so the final T is cut.
TEST(ArchiveTypeChoicesTest, SlotsAreCutToTenCharacters) {
  ConfigRecord config;
  for (int entry = 1; entry <= 10; ++entry) config.set_archive_extension(entry, "LONGEXT");
  const ArchiveTypeChoices choices = archive_type_choices(config);
  EXPECT_EQ(choices.count, 10);
  EXPECT_EQ(choices.slots[0], "1) LONGEXT");
  EXPECT_EQ(choices.slots[9], "10) LONGEX");
}

TEST(ArchiveTypeChoicesTest, TheFixtureConfigReadsBackWithFourChoices) {
  qx::testing::BbsFixture bbs;
  const ConfigRecord config = read_config_record(bbs.files, make_system_path("C:\\QX", 255));
  EXPECT_EQ(archive_type_choices(config).count, 4);
}

}  // namespace
}  // namespace qx::merrith
