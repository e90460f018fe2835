// The journal framing: any bytes come back as they went, and a text that is not
// exactly what was written (cut, flipped, another kind) is no journal.
#include "common/journal_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace qx {
namespace {

constexpr JournalKind KIND{"test journal", 3};

std::string every_byte() {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

TEST(JournalText, HostileFieldsComeBackWhole) {
  const std::string fields[] = {
      "C:\\FILES\\UP\\",  "C:\\UP\nend 0000000000000000\n", "", " ", "%", "%41", "a b",
      "\r\n",             std::string(1, '\0'),            "\xff\x80", every_byte(),
      "tovask journal 2",
  };
  for (const std::string& field : fields) {
    const std::vector<JournalLine> lines = {{"from", {field}}, {field, {"x", field, ""}}};
    const std::string text = journal_text(KIND, lines);
    EXPECT_EQ(journal_lines(KIND, text), lines) << text;
    // One line per item: header, two items, end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
  }
}

// FNV-1a 64 as published, written out here so the end line is checked against
// the algorithm and not against the framing's own code.
std::string end_line_of(std::string_view body) {
  uint64_t hash = 14695981039346656037u;
  for (const char c : body) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(hash));
  return "end " + std::string(digits) + "\n";
}

TEST(JournalText, TextIsReadable) {
  const std::string body = "test journal 3\nfrom C:\\A%20B\\ %\nsizes 1 20\n";
  EXPECT_EQ(journal_text(KIND, {{"from", {"C:\\A B\\", ""}}, {"sizes", {"1", "20"}}}),
            body + end_line_of(body));
}

TEST(JournalText, OnlyTheWholeTextAsWrittenIsAJournal) {
  const std::string text = journal_text(KIND, {{"move", {"moving", "5", "A.ZIP"}}, {"to", {"D:\\"}}});
  ASSERT_TRUE(journal_lines(KIND, text));
  for (size_t length = 0; length < text.size(); ++length) {
    EXPECT_FALSE(journal_lines(KIND, text.substr(0, length))) << length;
  }
  for (size_t at = 0; at < text.size(); ++at) {
    for (const uint8_t flip : {0x01, 0x20, 0x80}) {
      std::string damaged = text;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      EXPECT_FALSE(journal_lines(KIND, damaged)) << at << ' ' << int{flip};
    }
  }
  EXPECT_FALSE(journal_lines(KIND, text + "x\n"));
  EXPECT_FALSE(journal_lines(JournalKind{"test journal", 4}, text));
  EXPECT_FALSE(journal_lines(JournalKind{"other journal", 3}, text));
}

TEST(JournalText, FieldsSpelledAnotherWayAreRefused) {
  const std::string head = "test journal 3\n";
  const std::string good = head + "x A%25%0A %\n";
  ASSERT_EQ(journal_lines(KIND, good + end_line_of(good)),
            (std::vector<JournalLine>{{"x", {"A%\n", ""}}}));
  // Each text carries its right checksum, so only the spelling can refuse it.
  for (const std::string item : {"x %41\n", "x %0a\n", "x %4\n", "x a  b\n", "x a \n",
                                 "x \r\n", "x \xff\n", "x %%\n", "x a%\n", "\n", "x %G0\n"}) {
    const std::string body = head + item;
    EXPECT_FALSE(journal_lines(KIND, body + end_line_of(body))) << item;
  }
}

TEST(JournalText, NumbersAreDigitsOnly) {
  const std::pair<std::string_view, std::optional<uint64_t>> cases[] = {
      {"0", 0},         {"7", 7},     {"4000000000", 4000000000u}, {"18446744073709551615", UINT64_MAX},
      {"", {}},         {"-1", {}},   {"+1", {}},                  {"01", {}},
      {"1x", {}},       {" 1", {}},   {"18446744073709551616", {}}, {"0x10", {}},
  };
  for (const auto& [field, number] : cases) EXPECT_EQ(journal_number(field), number) << field;
}

}  // namespace
}  // namespace qx
