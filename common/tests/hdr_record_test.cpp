// HdrRecord accessors against their offsets, the flag text, and DOS dates.
#include <gtest/gtest.h>

#include <functional>

#include "common/hdr_record.h"
#include "platform/files/dos_date.h"
#include "tests/support/bbs_fixture.h"

namespace qx {
namespace {

// A field of `width` bytes: the test writes through the setter and finds the
// little-endian value at the offset, every other byte untouched.
struct HdrField {
  // It also becomes the suffix of the test's name, where GoogleTest accepts only letters, digits
  // and underscores.
  const char* name;
  size_t offset;
  size_t width;
  // Both functions work in uint32_t, so that one test body can serve fields of one, two and four
  // bytes, signed or not.
  std::function<uint32_t(const HdrRecord&)> get;
  std::function<void(HdrRecord&, uint32_t)> set;
};

class HdrFieldTest : public ::testing::TestWithParam<HdrField> {};

TEST_P(HdrFieldTest, LittleEndianAtItsOffsetAndNothingElseChanges) {
  const HdrField& field = GetParam();
  // The record starts out filled in, so a setter that clears a neighbouring byte of the name is
  // noticed as well as one that writes into it.
  HdrRecord record = testing::make_hdr({.name = "FILE.ZIP", .description = ""}, 77);
  const HdrRecord before = record;
  // The bytes within each value differ, so a wrong byte order cannot pass. The four-byte value has
  // its top bit set, which takes file_size through a negative number and back.
  const uint32_t value = field.width == 4 ? 0x87654321u : field.width == 2 ? 0xBEEFu : 0x5Au;
  field.set(record, value);
  EXPECT_EQ(field.get(record), value);
  for (size_t i = 0; i < HDR_RECORD_SIZE; ++i) {
    if (i >= field.offset && i < field.offset + field.width) {
      // For download_count at offset 69, 0xBEEF must give 0xEF in byte 69 and, shifted right by 8,
      // 0xBE in byte 70.
      EXPECT_EQ(record.bytes[i], static_cast<uint8_t>(value >> (8 * (i - field.offset)))) << i;
    } else {
      EXPECT_EQ(record.bytes[i], before.bytes[i]) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, HdrFieldTest,
    ::testing::Values(
        HdrField{"file_size", 13, 4, [](const HdrRecord& r) { return static_cast<uint32_t>(r.file_size()); },
                 [](HdrRecord& r, uint32_t v) { r.set_file_size(static_cast<int32_t>(v)); }},
        HdrField{"upload_date", 57, 4, [](const HdrRecord& r) { return r.upload_date(); },
                 [](HdrRecord& r, uint32_t v) { r.set_upload_date(v); }},
        HdrField{"file_date", 61, 4, [](const HdrRecord& r) { return r.file_date(); },
                 [](HdrRecord& r, uint32_t v) { r.set_file_date(v); }},
        HdrField{"download_count", 69, 2, [](const HdrRecord& r) { return uint32_t{r.download_count()}; },
                 [](HdrRecord& r, uint32_t v) { r.set_download_count(static_cast<uint16_t>(v)); }},
        HdrField{"flags", 71, 1, [](const HdrRecord& r) { return uint32_t{r.flags()}; },
                 [](HdrRecord& r, uint32_t v) { r.set_flags(static_cast<uint8_t>(v)); }},
        HdrField{"description_offset", 170, 4, [](const HdrRecord& r) { return r.description_offset(); },
                 [](HdrRecord& r, uint32_t v) { r.set_description_offset(v); }}),
    [](const auto& test) { return std::string(test.param.name); });

// Byte 0 holds the length and bytes 1 to 12 the characters, with file_size following at 13. The 16
// characters given here are cut to the first 12.
TEST(HdrRecordTest, FileNameIsACountedStringOfTwelve) {
  HdrRecord record;
  record.set_file_name("VERYLONGNAME.ZIP");
  EXPECT_EQ(record.bytes[0], 12);
  EXPECT_EQ(record.file_name(), "VERYLONGNAME");
  EXPECT_EQ(record.bytes[13], 0) << "must not run into file_size";
  // A length byte read from disk can hold any value. The getter limits 40 to 12, as otherwise the
  // name would take in the fields behind it.
  record.bytes[0] = 40;
  EXPECT_EQ(record.file_name().size(), 12u);
  EXPECT_FALSE(record.is_unused());
  record.set_file_name("");
  // A record counts as unused when its name is empty, while the oversized length above still
  // counts as used.
  EXPECT_TRUE(record.is_unused());
}

// -2 is 0xFFFFFFFE, so the low byte FE comes first, at 13, and the sign is in byte 16.
TEST(HdrRecordTest, NegativeFileSizeReadsBackSigned) {
  HdrRecord record;
  record.set_file_size(-2);
  EXPECT_EQ(record.bytes[13], 0xFE);
  EXPECT_EQ(record.bytes[16], 0xFF);
  EXPECT_EQ(record.file_size(), -2);
}

// The text has eight fixed places, with a dash for a bit that is not set. Bit 128 has no letter,
// so 0x7F and 0xFF give the same text and 128 alone gives only dashes; 9 sets two bits and shows
// both letters.
TEST(FlagTextTest, EachBitPutsItsLetterAtItsPlace) {
  const struct {
    uint8_t flags;
    const char* text;
  } cases[] = {
      {0, "--------"},          {FILE_DELETED, "--D-----"}, {FILE_UNLISTED, "-----U--"},
      {FILE_FREE, "F-------"},  {FILE_NOT_AVAILABLE, "----N---"}, {FILE_LOCKED, "---L----"},
      {FILE_MISSING, "-M------"}, {FILE_NO_TIME_LIMIT, "------T-"}, {0x7F, "FMDLNUT-"},
      {0xFF, "FMDLNUT-"},       {128, "--------"},  {9, "--D-N---"},
  };
  for (const auto& c : cases) EXPECT_EQ(flag_text(c.flags), c.text) << int{c.flags};
}

// The year is counted from 1980 in the top seven bits, so 2025 is stored as 45 and 2107, as 127,
// is the last that fits. Seconds are stored halved: 52 becomes 26.
TEST(DosDateTest, PacksAsDosLaysTheBits) {
  const struct {
    DosDateTime when;
    uint32_t packed;
  } cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x00210000},
      {{2025, 3, 14, 9, 26, 52}, (45u << 25) | (3u << 21) | (14u << 16) | (9u << 11) | (26u << 5) | 26u},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7D},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pack_dos_date_time(c.when), c.packed) << c.when.year;
    EXPECT_EQ(unpack_dos_date_time(c.packed), c.when) << c.when.year;
  }
  // An odd second does not survive the round trip: 11 is stored as 5 and comes back as 10.
  EXPECT_EQ(unpack_dos_date_time(pack_dos_date_time({2000, 6, 7, 8, 9, 11})).second, 10);
}

}  // namespace
}  // namespace qx
