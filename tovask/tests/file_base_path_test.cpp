// The file base path tovask keeps of CONFIG.QX.
#include "tovask/file_base_path.h"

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
      {"", ""},
      {std::string(100, 'p'), std::string(79, 'p')},
      {std::string(255, 'p'), std::string(79, 'p')},
  };
  for (const auto& c : cases) {
    ConfigRecord config;
    config.set_file_base_path(c.configured);
    EXPECT_EQ(configured_file_base_path(config), c.kept) << c.configured;
  }
}

}  // namespace
}  // namespace qx::tovask
