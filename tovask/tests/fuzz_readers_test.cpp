// Random file contents against the readers of this program: CONFIG.QX, FILES.QX
// (the area table and the listing), HDR and IDX files (loading a list, /CHECK)
// and TXT files (the shown description, the keyword search, /CHECK). A seeded loop, so a failure can be
// replayed: every run must end as the program ends (exit 0, a run-time stop or
// its own halt), never by a crash or a read outside a table (the sanitizer run
// watches for those).
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "platform/files/run_time_error.h"
#include "tovask/check/check.h"
#include "tovask/screens/tag_search.h"
#include "tovask/tables/name_match.h"
#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

constexpr int PROGRAM_RUNS = 400;
constexpr int MATCHER_RUNS = 20000;

class RandomBytes {
 public:
  explicit RandomBytes(uint32_t seed) : engine_(seed) {}
  int below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(engine_); }
  Bytes bytes(size_t count) {
    Bytes result(count);
    for (uint8_t& byte : result) byte = static_cast<uint8_t>(below(256));
    return result;
  }
  std::string text(size_t count) {
    const Bytes raw = bytes(count);
    return std::string(raw.begin(), raw.end());
  }

 private:
  std::mt19937 engine_;
};

// FILES.QX: whole random records, area 1 often a sound one, sometimes a stump.
Bytes random_files_qx(RandomBytes& random) {
  Bytes bytes;
  const int records = random.below(4);
  for (int i = 0; i < records; ++i) {
    if (random.below(2) == 0) {
      AreaRecord area = qx::testing::make_area({.name = "Area", .path = "C:\\FILES\\"});
      area.set_attributes(static_cast<uint8_t>(random.below(256)));
      bytes.insert(bytes.end(), area.bytes.begin(), area.bytes.end());
    } else {
      const Bytes record = random.bytes(AREA_RECORD_SIZE);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
  }
  if (random.below(8) == 0) {
    const Bytes stump = random.bytes(static_cast<size_t>(random.below(AREA_RECORD_SIZE)));
    bytes.insert(bytes.end(), stump.begin(), stump.end());
  }
  return bytes;
}

// HDR: random records whose description offsets mostly point into the TXT.
Bytes random_hdr(RandomBytes& random, size_t txt_size) {
  Bytes bytes;
  const int records = random.below(6);
  for (int i = 0; i < records; ++i) {
    HdrRecord record;
    const Bytes raw = random.bytes(HDR_RECORD_SIZE);
    std::copy(raw.begin(), raw.end(), record.bytes.begin());
    if (random.below(3) != 0) {
      record.set_description_offset(static_cast<uint32_t>(random.below(static_cast<int>(txt_size) + 10)));
    }
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  }
  if (random.below(8) == 0) {
    const Bytes stump = random.bytes(static_cast<size_t>(random.below(HDR_RECORD_SIZE)));
    bytes.insert(bytes.end(), stump.begin(), stump.end());
  }
  return bytes;
}

// IDX: random records, as many as the HDR file's or not, sometimes a stump.
Bytes random_idx(RandomBytes& random) {
  size_t size = IDX_RECORD_SIZE * static_cast<size_t>(random.below(6));
  if (random.below(8) == 0) size += static_cast<size_t>(random.below(IDX_RECORD_SIZE));
  return random.bytes(size);
}

// CONFIG.QX: the sound record with a few bytes changed (the file base path
// among them now and then), sometimes cut short.
Bytes random_config(RandomBytes& random, const ConfigRecord& sound) {
  Bytes bytes(sound.bytes.begin(), sound.bytes.end());
  const int changes = random.below(4);
  for (int c = 0; c < changes; ++c) {
    bytes[static_cast<size_t>(random.below(static_cast<int>(bytes.size())))] =
        static_cast<uint8_t>(random.below(256));
  }
  if (random.below(8) == 0) bytes.resize(static_cast<size_t>(random.below(CONFIG_RECORD_SIZE)));
  return bytes;
}

class FuzzReadersTest : public TovaskTest {};

TEST_F(FuzzReadersTest, RandomFilesEndEveryRunTheWayTheProgramEnds) {
  RandomBytes random(20261216);
  int runs = 0;
  for (int i = 0; i < PROGRAM_RUNS; ++i) {
    bbs.write("Files.QX", random_files_qx(random));
    // A description without a zero byte in 32000 now and then.
    const Bytes txt = random.bytes(static_cast<size_t>(random.below(8) == 0 ? 40000 : random.below(2000)));
    bbs.write(BbsFixture::FILE_BASE_PATH + "TXT\\FDB1.TXT", txt);
    bbs.write(BbsFixture::FILE_BASE_PATH + "HDR\\FDB1.HDR", random_hdr(random, txt.size()));
    bbs.write(BbsFixture::FILE_BASE_PATH + "IDX\\FDB1.IDX", random_idx(random));
    bbs.write(BbsFixture::SYSTEM_PATH + "CONFIG.QX", i % 4 == 0 ? random_config(random, bbs.config)
                                      : Bytes(bbs.config.bytes.begin(), bbs.config.bytes.end()));
    // /CHECK reads everything; it reports what it finds or stops with the
    // run-time line (exit 2), nothing else.
    if (i % 3 == 0) {
      std::ostringstream report;
      const int check_code = run_check(bbs.process, report);
      EXPECT_TRUE(check_code >= 0 && check_code <= 2) << i << " " << check_code;
      EXPECT_FALSE(report.str().empty()) << i;
    }
    ScriptedConsole console({Key::Home, Key::Enter, Key::End, Key::Up, 'k', keys("a"), Key::Enter,
                             NO_KEY_WAITING, 'f', keys("*.*"), Key::Enter, NO_KEY_WAITING, Key::Esc,
                             Key::Esc, Key::Esc});
    try {
      const int exit_code = run(console, i % 5 == 0 ? std::vector<std::string>{"/LIST"}
                                                     : std::vector<std::string>{});
      EXPECT_EQ(exit_code, 0);
    } catch (const RunTimeError& stop) {
      EXPECT_NE(stop.code, 0) << i;
    } catch (const Halt& halt) {
      EXPECT_EQ(halt.exit_code, 0) << i;
    }
    ++runs;
  }
  std::cout << "[ fuzzed   ] " << runs
            << " program runs on random CONFIG.QX, FILES.QX, HDR, IDX and TXT files\n";
  EXPECT_EQ(runs, PROGRAM_RUNS);
}

TEST(FuzzMatchersTest, RandomKeywordsDescriptionsAndPatternsNeverReadOutside) {
  RandomBytes random(4242);
  for (int i = 0; i < MATCHER_RUNS; ++i) {
    const std::string description = random.text(static_cast<size_t>(random.below(1200)));
    const std::string keyword = random.text(static_cast<size_t>(1 + random.below(60)));
    const size_t length = static_cast<size_t>(random.below(32001));
    // Whatever the length says, only the description's own bytes are looked at.
    (void)description_holds(description, length, keyword);
    const std::string pattern = random.text(static_cast<size_t>(random.below(30)));
    const std::string name = random.text(static_cast<size_t>(random.below(13)));
    // A name always matches itself once the pattern is the name.
    if (name.find('*') == std::string::npos && name.find_first_of("\\:") == std::string::npos) {
      EXPECT_TRUE(name_matches(name, name)) << i;
    }
    (void)name_matches(pattern, name);
  }
  std::cout << "[ fuzzed   ] " << MATCHER_RUNS << " keyword and pattern matches on random bytes\n";
}

}  // namespace
}  // namespace qx::tovask::testing
