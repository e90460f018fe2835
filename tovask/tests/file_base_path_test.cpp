// The file base path tovask keeps of CONFIG.QX.
#include "tovask/tables/file_base_path.h"

#include <gtest/gtest.h>

namespace qx::tovask {
namespace {

TEST(FileBasePathTest, AtMost79CharactersAsTheyStand) {
  const struct {
    std::string configured;
    std::string kept;
  } cases[] = {
      {"C:\\QX\\FDB\\", "C:\\QX\\FDB\\"},
      {"C:\\QX\\FDB", "C:\\QX\\FDB"},
      {"d:" + std::string(98, 'p'), "d:" + std::string(77, 'p')},
      {"D:" + std::string(253, 'p'), "D:" + std::string(77, 'p')},
      // Any path without a drive letter, a host path above all, is put on a drive
      // that no drive map holds, so nothing under it is ever found or written; the
      // rest of the text stays as CONFIG.QX gives it, cut as before.
      {"", "?:"},
      {"/etc/", "?:/etc/"},
      {"\\srv\\x\\", "?:\\srv\\x\\"},
      {"\\QX\\FDB\\", "?:\\QX\\FDB\\"},
      {"QX\\FDB\\", "?:QX\\FDB\\"},
      {"1:\\FDB\\", "?:1:\\FDB\\"},
      {std::string(100, 'p'), "?:" + std::string(79, 'p')},
  };
  for (const auto& c : cases) {
    ConfigRecord config;
    config.set_file_base_path(c.configured);
    EXPECT_EQ(configured_file_base_path(config), c.kept) << c.configured;
  }
}

}  // namespace
}  // namespace qx::tovask
