// What each program keeps of CONFIG.QX: tovask's and pallidor's copies of the
// file base path, merrith's archive-type choices.
#include "common/program_settings.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// The same configured path gives two results: tovask's copy is cut to 79 characters and otherwise
// left alone, while pallidor's gets a closing backslash if it has none.
TEST(ProgramSettingsTest, ProgramCopiesOfTheFileBasePath) {
  // At 255 characters pallidor's copy is already full, so no backslash is added; at 100 it grows
  // to 101.
  const struct {
    std::string configured;
    std::string tovask;
    std::string pallidor;
  } cases[] = {
      {"C:\\QX\\FDB\\", "C:\\QX\\FDB\\", "C:\\QX\\FDB\\"},
      {"C:\\QX\\FDB", "C:\\QX\\FDB", "C:\\QX\\FDB\\"},
      {"", "", "\\"},
      {std::string(100, 'p'), std::string(79, 'p'), std::string(100, 'p') + "\\"},
      {std::string(255, 'p'), std::string(79, 'p'), std::string(255, 'p')},
  };
  for (const auto& c : cases) {
    ConfigRecord config;
    config.set_file_base_path(c.configured);
    EXPECT_EQ(tovask_file_base_path(config), c.tovask) << c.configured;
    EXPECT_EQ(pallidor_file_base_path(config), c.pallidor) << c.configured;
  }
}

// Entry 3 is left free, so entry 4 is offered as number 3 yet stays in slot 3, its place by entry.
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

// "1) LONGEXT" is exactly ten characters and loses just its two blanks; the two-digit number of
// entry 10 costs a letter too.
TEST(ArchiveTypeChoicesTest, SlotsAreCutToTenCharacters) {
  ConfigRecord config;
  for (int entry = 1; entry <= 10; ++entry) config.set_archive_extension(entry, "LONGEXT");
  const ArchiveTypeChoices choices = archive_type_choices(config);
  EXPECT_EQ(choices.count, 10);
  EXPECT_EQ(choices.slots[0], "1) LONGEXT");
  EXPECT_EQ(choices.slots[9], "10) LONGEX");
}

}  // namespace
}  // namespace qx
