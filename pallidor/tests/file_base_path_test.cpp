// The file base path pallidor keeps of CONFIG.QX.
#include "pallidor/file_base_path.h"

#include <gtest/gtest.h>

namespace qx::pallidor {
namespace {

TEST(FileBasePathTest, EndsWithABackslashWithin255Characters) {
  const struct {
    std::string configured;
    std::string kept;
  } cases[] = {
      {"C:\\QX\\FDB\\", "C:\\QX\\FDB\\"},
      {"C:\\QX\\FDB", "C:\\QX\\FDB\\"},
      {"C:" + std::string(100, 'p'), "C:" + std::string(100, 'p') + "\\"},
      {"C:" + std::string(253, 'p'), "C:" + std::string(253, 'p')},
      // Any path without a drive letter, a host path above all, is put on a drive
      // that no drive map holds, so no database file is found or renamed under it;
      // the rest is kept as a path with a drive is.
      {"", "?:\\"},
      {"/etc", "?:/etc\\"},
      {"\\srv\\x", "?:\\srv\\x\\"},
      {"QX\\FDB\\", "?:QX\\FDB\\"},
      {std::string(255, 'p'), "?:" + std::string(255, 'p')},
  };
  for (const auto& c : cases) {
    ConfigRecord config;
    config.set_file_base_path(c.configured);
    EXPECT_EQ(configured_file_base_path(config), c.kept) << c.configured;
  }
}

}  // namespace
}  // namespace qx::pallidor
