// The file-name pattern of the F search, as a table of pattern, name and answer.
#include <gtest/gtest.h>

#include "tovask/tables/name_match.h"

namespace qx::tovask {
namespace {

struct NameCase {
  const char* pattern;
  const char* name;
  bool matches;
};

constexpr NameCase NAME_CASES[] = {
    {"*.ZIP", "FILE.ZIP", true},
    {"*.ZIP", "FILE.ZI", false},
    {"F?LE.*", "FILE.TXT", true},
    {"FILE.TXT", "FILES.TXT", true},     // padded with "?", not blanks
    {"ABC", "ABC.TXT", true},            // no extension: any extension
    {"ABC", "ABCDEF.ZIP", true},
    {"ABC", "ABC", true},
    {"ABCDE", "ABC", false},             // longer than the name
    {"*.*", "README", false},            // only names with an extension
    {"*.*", "README.TXT", true},
    {"*", "README", true},
    {"*", "A.B", true},
    {"*.zip", "FILE.ZIP", false},        // extensions compared as typed
    {"file.ZIP", "FILE.ZIP", true},      // base names upper-cased
    {"*.ZIP *.ARJ", "FILE.ZIP", true},   // the whole line is one pattern
    {"*.ZIP *.ARJ", "FILE.ARJ", false},
    {"LONGNAMEX.ZIP", "LONGNAME.ZIP", true},  // beyond the eighth place ignored
    {"C:\\FILES\\A*.ZIP", "AB.ZIP", true},    // the directory part is dropped
    {"?????????", "ANYNAME.EXT", true},
    {"A?C", "ABC.ZIP", true},
    {"A?C", "AXD.ZIP", false},
    {".ZIP", "FILE.ZIP", true},          // an empty base is all "?"
    {".ZIP", "FILE.ARJ", false},
    {"", "FILE.ZIP", true},
};

TEST(NameMatchesTest, FollowsThePlaceByPlaceRules) {
  for (const NameCase& test : NAME_CASES) {
    EXPECT_EQ(name_matches(test.pattern, test.name), test.matches)
        << test.pattern << " / " << test.name;
  }
}

}  // namespace
}  // namespace qx::tovask
