// AreaRecord: each accessor reads and writes exactly its bytes, counted strings
// clamp their length byte, and the unnamed bytes ride along.
#include <gtest/gtest.h>

#include <functional>

#include "common/area_record.h"
#include "tests/support/bbs_fixture.h"

namespace qx {
namespace {

using testing::make_area;
using testing::pattern_byte;

// A 16-bit field: where it lies and how to reach it.
struct U16Field {
  // Becomes the end of the test's name through the lambda that closes the list, so it must be
  // unique and hold only letters, digits and underscores.
  const char* name;
  // Counted from 0 in the record's bytes; the low byte lies here and the high byte one further on.
  size_t offset;
  // A std::function lets plain getters and alt_group, which needs a number, share one table.
  std::function<uint16_t(const AreaRecord&)> get;
  std::function<void(AreaRecord&, uint16_t)> set;
};

class AreaU16FieldTest : public ::testing::TestWithParam<U16Field> {};

// Setter and getter are each checked against raw bytes, never against each other. A pair that
// agreed on a wrong offset or byte order would pass a round trip but fails here.
TEST_P(AreaU16FieldTest, LittleEndianAtItsOffsetAndNothingElseChanges) {
  const U16Field& field = GetParam();
  AreaRecord record = make_area({.name = "Area", .path = "C:\\X\\"});
  const AreaRecord before = record;
  // The two bytes differ, so a swapped order shows.
  field.set(record, 0x1234);
  EXPECT_EQ(record.bytes[field.offset], 0x34);
  EXPECT_EQ(record.bytes[field.offset + 1], 0x12);
  for (size_t i = 0; i < AREA_RECORD_SIZE; ++i) {
    if (i != field.offset && i != field.offset + 1) {
      EXPECT_EQ(record.bytes[i], before.bytes[i]) << i;
    }
  }
  // Both bytes have their top bit set: if the low one were sign-extended, the getter would give
  // 0xFFFE instead of 0xCAFE.
  record.bytes[field.offset] = 0xFE;
  record.bytes[field.offset + 1] = 0xCA;
  EXPECT_EQ(field.get(record), 0xCAFE);
}

// Expands to two arguments, the getter and the setter, and so fills the last two members of a
// U16Field. It relies on a setter being named set_ plus the getter's name.
#define U16(field) \
  [](const AreaRecord& r) { return r.field(); }, [](AreaRecord& r, uint16_t v) { r.set_##field(v); }

// The offsets are written out as numbers, so a change of layout in the record fails here. Each
// security level is followed by its eight flag bytes: upload level at 118, flags from 120 to 127,
// download level at 128. The alternate groups lie at 148 + 2 * (n - 1) and need a number, so they
// spell out their lambdas.
INSTANTIATE_TEST_SUITE_P(
    Fields, AreaU16FieldTest,
    ::testing::Values(
        U16Field{"kill_days_not_downloaded", 87, U16(kill_days_not_downloaded)},
        U16Field{"kill_days_by_age", 89, U16(kill_days_by_age)},
        U16Field{"move_old_files_area", 107, U16(move_old_files_area)},
        U16Field{"group_number", 111, U16(group_number)},
        U16Field{"default_cost", 114, U16(default_cost)},
        U16Field{"alternate_upload_area", 116, U16(alternate_upload_area)},
        U16Field{"upload_security", 118, U16(upload_security)},
        U16Field{"download_security", 128, U16(download_security)},
        U16Field{"list_security", 138, U16(list_security)},
        U16Field{"alt_group_1", 148, [](const AreaRecord& r) { return r.alt_group(1); },
                 [](AreaRecord& r, uint16_t v) { r.set_alt_group(1, v); }},
        U16Field{"alt_group_2", 150, [](const AreaRecord& r) { return r.alt_group(2); },
                 [](AreaRecord& r, uint16_t v) { r.set_alt_group(2, v); }},
        U16Field{"alt_group_3", 152, [](const AreaRecord& r) { return r.alt_group(3); },
                 [](AreaRecord& r, uint16_t v) { r.set_alt_group(3, v); }}),
    [](const auto& test) { return std::string(test.param.name); });

#undef U16

struct ByteField {
  const char* name;
  size_t offset;
  std::function<uint8_t(const AreaRecord&)> get;
  std::function<void(AreaRecord&, uint8_t)> set;
};

class AreaByteFieldTest : public ::testing::TestWithParam<ByteField> {};

// The same two-way check as for the 16-bit fields, with one byte to look at.
TEST_P(AreaByteFieldTest, AtItsOffset) {
  const ByteField& field = GetParam();
  AreaRecord record = make_area({.name = "Area", .path = ""});
  const AreaRecord before = record;
  field.set(record, 0xA5);
  EXPECT_EQ(record.bytes[field.offset], 0xA5);
  // With the one byte put back, the whole record must equal the earlier copy, which shows that the
  // setter touched nothing else.
  record.bytes[field.offset] = before.bytes[field.offset];
  EXPECT_EQ(record, before);
  record.bytes[field.offset] = 0x3C;
  EXPECT_EQ(field.get(record), 0x3C);
}

#define BYTE(field) \
  [](const AreaRecord& r) { return r.field(); }, [](AreaRecord& r, uint8_t v) { r.set_##field(v); }

// The attributes at 45 come directly behind the name: length byte at 4, then 40 characters from 5
// to 44.
INSTANTIATE_TEST_SUITE_P(Fields, AreaByteFieldTest,
                         ::testing::Values(ByteField{"attributes", 45, BYTE(attributes)},
                                           ByteField{"minimum_age", 109, BYTE(minimum_age)},
                                           ByteField{"convert_extension", 110, BYTE(convert_extension)},
                                           ByteField{"attributes2", 113, BYTE(attributes2)},
                                           ByteField{"cdrom_media_device", 154, BYTE(cdrom_media_device)}),
                         [](const auto& test) { return std::string(test.param.name); });

#undef BYTE

TEST(AreaRecordTest, SecurityBlocksLieUploadDownloadListWithOnBeforeOff) {
  const struct {
    FlagSet set;
    size_t offset;
  } cases[] = {{FlagSet::upload, 120}, {FlagSet::download, 130}, {FlagSet::list, 140}};
  for (const auto& c : cases) {
    AreaRecord record;
    // Each of the eight bytes has a different single bit, so swapped bytes, or on and off
    // exchanged, show up.
    const SecurityFlags flags{{1, 2, 4, 8}, {16, 32, 64, 128}};
    record.set_flags(c.set, flags);
    // The first four bytes are the on flags 1 to 8, the next four the off flags 16 to 128; for i =
    // 5 the expected value is 16 << 1, which is 32.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(record.bytes[c.offset + i], i < 4 ? 1 << i : 16 << (i - 4));
    // The new record starts with zero bytes and no flag value is zero, so exactly eight non-zero
    // bytes mean nothing outside the block was written.
    size_t set_bytes = 0;
    for (uint8_t byte : record.bytes) set_bytes += byte != 0;
    EXPECT_EQ(set_bytes, 8u) << "only the block's own bytes";
    EXPECT_EQ(record.flags(c.set), flags);
  }
}

TEST(AreaRecordTest, CountedStringsAtTheirOffsetsWithCapacities) {
  AreaRecord record;
  // Ten characters over the capacity of 40, so the setter has to cut.
  record.set_name(std::string(50, 'N'));
  record.set_file_path("D:\\FILES\\");
  record.set_password("a-password-that-is-too-long");
  EXPECT_EQ(record.bytes[4], 40);
  EXPECT_EQ(record.name(), std::string(40, 'N'));
  // 4 + 1 + 40 = 45 is the first byte behind a full name.
  EXPECT_EQ(record.bytes[45], 0) << "the name must not run into attributes";
  EXPECT_EQ(record.bytes[46], 9);
  EXPECT_EQ(record.bytes[47], 'D');
  EXPECT_EQ(record.bytes[91], 15);
  EXPECT_EQ(record.password(), "a-password-that");
  // 91 + 1 + 15 = 107 is the first byte behind a full password.
  EXPECT_EQ(record.bytes[107], 0) << "the password must not run into move_old_files_area";
}

TEST(AreaRecordTest, LengthByteAboveCapacityIsClamped) {
  AreaRecord record = make_area({.name = "x", .path = "C:\\"});
  // Written straight into the length bytes, since the setters would not store such values. The 41
  // is just one too many; unclamped, each getter would run on into the fields behind its string.
  record.bytes[4] = 200;
  record.bytes[46] = 41;
  record.bytes[91] = 255;
  EXPECT_EQ(record.name().size(), 40u);
  EXPECT_EQ(record.file_path().size(), 40u);
  EXPECT_EQ(record.password().size(), 15u);
}

TEST(AreaRecordTest, ShorterTextKeepsTheBytesBehindIt) {
  AreaRecord record = make_area({.name = "Long area name", .path = ""});
  record.set_name("Short");
  EXPECT_EQ(record.name(), "Short");
  // The new text fills bytes 5 to 9, so byte 10 still holds the sixth character of the old name.
  EXPECT_EQ(record.bytes[4 + 1 + 5], 'a') << "as a string assignment leaves them";
}

// The first character is taken as it comes, apart from upper-casing: a digit is returned
// unchanged, and an empty path gives 0.
TEST(AreaRecordTest, DriveLetterIsTheFirstPathCharacterUpperCased) {
  const struct {
    const char* path;
    char drive;
  } cases[] = {{"D:\\FILES", 'D'}, {"D:\\FILES\\", 'D'}, {"d:\\files", 'D'},
               {"e:", 'E'},        {"1:\\", '1'},         {"", 0}};
  for (const auto& c : cases) {
    AreaRecord record;
    record.set_file_path(c.path);
    EXPECT_EQ(record.drive_letter(), c.drive) << c.path;
  }
}

TEST(AreaRecordTest, UnusedAndBlankRecords) {
  EXPECT_TRUE(AreaRecord{}.is_unused());
  // The name alone decides: a record with a path but no name is still unused.
  AreaRecord record = make_area({.name = "", .path = "C:\\X"});
  EXPECT_TRUE(record.is_unused());
  record.set_name("A");
  EXPECT_FALSE(record.is_unused());
}

TEST(AreaRecordTest, MakeAreaCarriesThePatternInEveryUnnamedByte) {
  const AreaRecord record = make_area({.name = "Name", .path = "C:\\P\\", .group = 3});
  // Bytes 0 to 3 and those from 155 on belong to no field; 10, 60 and 100 lie behind the current
  // ends of the name, the path and the empty password.
  for (size_t i : {0u, 1u, 2u, 3u, 155u, 160u, 167u, 10u, 60u, 100u}) {
    EXPECT_EQ(record.bytes[i], pattern_byte(i)) << i;
    // A zero in the pattern could not be told from a byte that a program had cleared.
    EXPECT_NE(record.bytes[i], 0) << i;
  }
  EXPECT_EQ(record.group_number(), 3);
}

// Without the refusal, number 0 would reach byte 146 among the list flags, and number 4 byte 154,
// the cdrom_media_device.
TEST(AreaRecordTest, AltGroupOutsideOneToThreeIsRefused) {
  AreaRecord record;
  EXPECT_THROW(record.alt_group(0), std::out_of_range);
  EXPECT_THROW(record.set_alt_group(4, 1), std::out_of_range);
}

}  // namespace
}  // namespace qx
