// DOS name rules as tables: wildcard matching of the directory search, the
// plain-name check for names taken from data files, and the a-z-only case rule.
#include <gtest/gtest.h>

#include "platform/files/dos_name.h"

namespace qx {
namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(DosWildcard, MatchesAsTheDirectorySearchDoes) {
  const WildcardCase cases[] = {
      {"*.*", "FDB12.HDR", true},
      {"*.*", "README", true},  // a name without a dot matches *.*
      {"*.*", "archive.tar.gz", true},
      {"FDB*.*", "FDB1.IDX", true},
      {"FDB*.*", "fdb1000.txt", true},  // case-blind
      {"FDB*.*", "FDB", true},
      {"FDB*.*", "XFDB1.IDX", false},
      {"FDB*.*", "FD.IDX", false},
      {"FDB*.DEL", "FDB7.DEL", true},
      {"FDB*.DEL", "FDB7.del", true},
      {"FDB*.DEL", "FDB7.DE", false},
      {"FDB*.DEL", "FDB7.DELX", false},
      {"FDB*.DEL", "FDB7", false},
      {"FDB*X.DEL", "FDB7.DEL", true},  // what follows * in a part is ignored
      {"FDB?.HDR", "FDB1.HDR", true},
      {"FDB?.HDR", "FDB.HDR", true},  // ? also matches the end of the part
      {"FDB?.HDR", "FDB12.HDR", false},
      {"??.*", "AB.C", true},
      {"??.*", "ABC.C", false},
      {"*", "README", true},  // no dot in the pattern: names without extension only
      {"*", "README.TXT", false},
      {"*.", "README", true},
      {"*.", "README.TXT", false},
      {"FILES.QX", "Files.Qx", true},
      {"FILES.QX", "FILES.QXX", false},
      {"FILES.QX", "FILES.Q", false},
      {"*.TXT", ".TXT", true},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(matches_dos_wildcard(c.pattern, c.name), c.matches)
        << "pattern " << c.pattern << " name " << c.name;
  }
}

struct NameCase {
  const char* name;
  bool plain;
};

TEST(PlainDosName, RefusesEverythingThatIsNotOneFileInItsDirectory) {
  const NameCase cases[] = {
      {"FILE.ZIP", true},
      {"readme", true},
      {"ABCDEFGH.TXT", true},
      {"A.B", true},
      {"$$$.$$$", true},
      {"\x81" "BER.TXT", true},  // CP437 letters are name characters
      {"CONFIG.QX", true},
      {"CONSOLE.TXT", true},  // only the device name itself is refused
      {"COM10", true},
      {"COM0", true},
      {"", false},
      {".", false},
      {"..", false},
      {"ABCDEFGHI.TXT", false},  // name part longer than 8
      {"FILE.ZIPX", false},     // extension longer than 3
      {"FILE.", false},
      {".ZIP", false},
      {"A.B.C", false},
      {"C:FILE.ZIP", false},
      {"..\\FILE.ZIP", false},
      {"DIR\\FILE", false},
      {"DIR/FILE", false},
      {"/etc", false},
      {"*.*", false},
      {"FILE?.ZIP", false},
      {"A B.TXT", false},
      {"TAB\t.TXT", false},
      {"NL\n", false},
      {"CON", false},
      {"con", false},
      {"NUL.TXT", false},
      {"Aux.Dat", false},
      {"PRN", false},
      {"COM1", false},
      {"com9.log", false},
      {"LPT1", false},
      {"lpt9.x", false},
      {"A|B", false},
      {"A<B", false},
      {"A\"B", false},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(is_plain_dos_name(c.name), c.plain) << "name \"" << c.name << "\"";
  }
  // A zero byte inside the name would end it on the host.
  EXPECT_FALSE(is_plain_dos_name(std::string_view("A\0B", 3)));
}

TEST(DosCase, OnlyAsciiLettersFold) {
  EXPECT_EQ(dos_upper("files.qx"), "FILES.QX");
  EXPECT_EQ(dos_upper("\x81\x84-{z}"), "\x81\x84-{Z}");  // CP437 letters and punctuation stay
  EXPECT_TRUE(equal_case_blind("Files.New", "FILES.NEW"));
  EXPECT_FALSE(equal_case_blind("FILES.NEW", "FILES.NEX"));
  EXPECT_FALSE(equal_case_blind("FILES", "FILES.QX"));
  EXPECT_FALSE(equal_case_blind("[", "{"));  // '[' + 32 is '{': not a letter pair
}

}  // namespace
}  // namespace qx
