// The change passes, checked on disk: every letter A to Z but Y changes its one
// field or bit in the tagged areas and nothing else, byte for byte, in the whole
// file; records beyond area 1000 and a partial tail are never touched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "merrith/tests/merrith_fixture.h"

namespace qx::merrith::testing {
namespace {

using Change = std::function<void(AreaRecord&)>;

// One case feeds both sides of the comparison: the letter and the typed answer go to the program,
// while change makes the same edit on records in memory. The two resulting files must then be
// identical.
struct LetterCase {
  const char* name;
  char letter;
  std::string typed;  // the answer: a line ended by ENTER, or one key when it is one of "YyNn"
  Change change;
};
// Failure messages name the case instead of dumping its bytes.
void PrintTo(const LetterCase& c, std::ostream* out) {
  *out << c.name;
}

// Yes/no questions end at the key itself, so an added ENTER would reach the menu as a further key.
// Everything else becomes a line: "7" gives 7 and ENTER, and an empty string gives ENTER alone,
// which means Yes for H and an empty password for P.
ScriptItem answer_item(const std::string& typed) {
  if (typed.size() == 1 && std::string("YyNn").find(typed[0]) != std::string::npos) return typed[0];
  return keys(typed + "\r");
}

class LetterPassTest : public MerrithTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LetterPassTest, ChangesOnlyItsFieldInTheTaggedAreas) {
  write_busy_areas(7);
  const Bytes before = bbs.read("Files.QX");
  // The tagged areas have untagged ones before and between them, so a pass that drifts to a
  // neighbouring record shows up in the comparison.
  const std::vector<int> tagged = {2, 4, 7};
  std::vector<AreaRecord> expected = areas;
  for (int area : tagged) GetParam().change(expected[static_cast<size_t>(area - 1)]);
  // If the edit left the records as they were, the final comparison would also pass with a program
  // that writes nothing. A new case therefore needs a value that differs from the busy areas' own
  // in at least one tagged area.
  ASSERT_NE(area_file_bytes(expected), before) << "the case must change something";

  ScriptedConsole console;
  console.add(tag_keys(tagged));
  console.add({'C', GetParam().letter, answer_item(GetParam().typed), Key::Esc, Key::Esc});
  EXPECT_EQ(run(console), 0);
  // Comparing the whole file covers the untagged records and all other fields of the tagged ones
  // too.
  EXPECT_EQ(bbs.read("Files.QX"), area_file_bytes(expected));
}

uint16_t u16(int value) {
  return static_cast<uint16_t>(value);
}
// The lambda copies bit and on, since it is called long after this function has returned. The
// operators work on int, hence the cast back to a byte: clearing bit 0x04 in 0xFF gives 0xFB.
Change set_attribute(uint8_t bit, bool on) {
  return [bit, on](AreaRecord& r) {
    r.set_attributes(static_cast<uint8_t>(on ? r.attributes() | bit : r.attributes() & ~bit));
  };
}

INSTANTIATE_TEST_SUITE_P(
    Letters, LetterPassTest,
    ::testing::Values(
        LetterCase{"A_Group", 'A', "7", [](AreaRecord& r) { r.set_group_number(7); }},
        LetterCase{"B_AltGroup1", 'b', "$10", [](AreaRecord& r) { r.set_alt_group(1, 16); }},
        LetterCase{"C_AltGroup2", 'C', "300", [](AreaRecord& r) { r.set_alt_group(2, 300); }},
        LetterCase{"D_AltGroup3", 'D', "+65535", [](AreaRecord& r) { r.set_alt_group(3, 65535); }},
        LetterCase{"E_AllGroupsYes", 'E', "y",
                   [](AreaRecord& r) { r.set_attributes2(r.attributes2() | AREA2_ALL_GROUPS); }},
        LetterCase{"E_AllGroupsNo", 'E', "N",
                   [](AreaRecord& r) { r.set_attributes2(r.attributes2() & ~AREA2_ALL_GROUPS); }},
        LetterCase{"F_NewFilesScanYes", 'F', "Y", set_attribute(AREA_NEW_FILES_SCAN, true)},
        LetterCase{"F_NewFilesScanNo", 'F', "n", set_attribute(AREA_NEW_FILES_SCAN, false)},
        LetterCase{"G_DupeScanYes", 'G', "Y", set_attribute(AREA_UPLOAD_DUPE_SCAN, true)},
        LetterCase{"G_DupeScanNo", 'G', "N", set_attribute(AREA_UPLOAD_DUPE_SCAN, false)},
        LetterCase{"H_LongDescriptionsYes", 'H', "", set_attribute(AREA_LONG_DESCRIPTIONS, true)},
        LetterCase{"H_LongDescriptionsNo", 'H', "N", set_attribute(AREA_LONG_DESCRIPTIONS, false)},
        LetterCase{"J_FreeFilesYes", 'J', "Y", set_attribute(AREA_FREE_FILES, true)},
        LetterCase{"J_FreeFilesNo", 'J', "N", set_attribute(AREA_FREE_FILES, false)},
        LetterCase{"K_DirectDownloadsYes", 'K', "Y", set_attribute(AREA_DIRECT_DOWNLOADS, true)},
        LetterCase{"K_DirectDownloadsNo", 'K', "N", set_attribute(AREA_DIRECT_DOWNLOADS, false)},
        LetterCase{"L_PasswordUploadsYes", 'L', "Y", set_attribute(AREA_PASSWORD_UPLOADS, true)},
        LetterCase{"L_PasswordUploadsNo", 'L', "N", set_attribute(AREA_PASSWORD_UPLOADS, false)},
        LetterCase{"M_ScanUploadsYes", 'M', "Y", set_attribute(AREA_SCAN_UPLOADS, true)},
        LetterCase{"M_ScanUploadsNo", 'M', "N", set_attribute(AREA_SCAN_UPLOADS, false)},
        LetterCase{"N_KillNotDownloaded", 'N', "65535",
                   [](AreaRecord& r) { r.set_kill_days_not_downloaded(65535); }},
        LetterCase{"O_KillByAge", 'O', "12", [](AreaRecord& r) { r.set_kill_days_by_age(12); }},
        LetterCase{"P_Password", 'P', "Open Sesame",
                   [](AreaRecord& r) { r.set_password("Open Sesame"); }},
        LetterCase{"P_EmptyPasswordRemoves", 'p', "", [](AreaRecord& r) { r.set_password(""); }},
        LetterCase{"Q_MoveOldFilesArea", 'Q', "999",
                   [](AreaRecord& r) { r.set_move_old_files_area(999); }},
        LetterCase{"R_MinimumAge", 'R', "255", [](AreaRecord& r) { r.set_minimum_age(255); }},
        LetterCase{"S_ConvertExtension", 'S', "4",
                   [](AreaRecord& r) { r.set_convert_extension(4); }},
        LetterCase{"S_ConvertToNone", 'S', "0", [](AreaRecord& r) { r.set_convert_extension(0); }},
        LetterCase{"T_DefaultCost", 'T', "100", [](AreaRecord& r) { r.set_default_cost(100); }},
        LetterCase{"U_AlternateUploadArea", 'U', "3",
                   [](AreaRecord& r) { r.set_alternate_upload_area(3); }},
        LetterCase{"V_UploadSecurity", 'V', "20",
                   [](AreaRecord& r) { r.set_upload_security(u16(20)); }},
        LetterCase{"W_ListSecurity", 'W', "30", [](AreaRecord& r) { r.set_list_security(30); }},
        LetterCase{"X_DownloadSecurity", 'X', "40",
                   [](AreaRecord& r) { r.set_download_security(40); }},
        LetterCase{"Z_CdromMediaDevice", 'z', "7",
                   [](AreaRecord& r) { r.set_cdrom_media_device(7); }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(MerrithTest, PasswordOfOneBackslashChangesNothing) {
  write_busy_areas(4);
  const Bytes before = bbs.read("Files.QX");
  ScriptedConsole console;
  console.add(tag_keys({1, 2, 3, 4}));
  // The backslash yields no change at all, so even with every area tagged the file must keep its
  // bytes; an empty line, by contrast, would remove the passwords.
  console.add({'C', 'P', keys("\\\r"), Key::Esc, Key::Esc});
  EXPECT_EQ(run(console), 0);
  EXPECT_EQ(bbs.read("Files.QX"), before);
}

TEST_F(MerrithTest, CdromDrivesMarkTaggedAreasOnTheLettersAndClearAllOthers) {
  write_busy_areas(6);
  // Areas 2 and 3 on D (one in lower case), 4 on E, 5 on A, 6 with an empty path;
  // area 1 on D too but not tagged.
  const std::vector<std::string> paths = {"D:\\A1", "D:\\A2", "d:\\a3", "E:\\A4", "A:\\A5", ""};
  for (size_t i = 0; i < areas.size(); ++i) {
    areas[i].set_file_path(paths[i]);
    // Areas 1, 3 and 5 start with all bits set, areas 2, 4 and 6 with none. The pass thus has to
    // set the bit in area 2, leave it set in area 3 and clear it in area 5, without disturbing the
    // other seven bits.
    areas[i].set_attributes(static_cast<uint8_t>(i % 2 == 0 ? 0xFF : 0x00));
  }
  bbs.write_areas(areas);
  std::vector<AreaRecord> expected = areas;
  // Indexes count from 0, so 1, 2 and 3 are areas 2, 3 and 4, the ones on D and E.
  for (size_t i : {1u, 2u, 3u})
    expected[i].set_attributes(expected[i].attributes() | AREA_ON_CDROM);
  // Area 5 loses the bit although A was typed, because only C to Z count as CD-ROM drives; area 6
  // has no drive letter to match.
  for (size_t i : {4u, 5u}) expected[i].set_attributes(expected[i].attributes() & ~AREA_ON_CDROM);

  ScriptedConsole console;
  console.add(tag_keys({2, 3, 4, 5, 6}));
  // Of the typed "AdE" only D and E remain, and Y confirms them.
  console.add({'C', 'I', keys("AdE\r"), 'Y', Key::Esc, Key::Esc});
  EXPECT_EQ(run(console), 0);
  EXPECT_EQ(bbs.read("Files.QX"), area_file_bytes(expected));
}

TEST_F(MerrithTest, RecordsBeyondAreaOneThousandAndAPartialTailAreNeverTouched) {
  for (int n = 1; n <= 1003; ++n) areas.push_back(busy_area(n, "Area " + std::to_string(n)));
  // A hundred bytes behind the last full record stand for an incomplete one, which must come
  // through the pass unchanged.
  const Bytes tail(100, 0xA5);
  bbs.write_areas(areas, tail);
  std::vector<AreaRecord> expected = areas;
  // The expectation stops at MAX_AREAS, so records 1001 to 1003 keep their old group even though T
  // tagged everything in the list.
  for (int n = 1; n <= MAX_AREAS; ++n) expected[static_cast<size_t>(n - 1)].set_group_number(9);

  ScriptedConsole console({'T', 'C', 'A', keys("9\r"), Key::Esc, Key::End, Key::Esc});
  EXPECT_EQ(run(console), 0);
  EXPECT_EQ(bbs.read("Files.QX"), area_file_bytes(expected, tail));
  // The last key is the ESC after End, so its screen shows how far the bar can go: area 1000, not
  // 1003.
  EXPECT_EQ(bar_area(console.screen_at_key(console.items_taken() - 1)), 1000);
}

TEST_F(MerrithTest, GroupChangesShowInTheTagList) {
  write_busy_areas(8);
  ScriptedConsole console;
  console.add(tag_keys({3, 7}));
  // Both changes are made in one visit to the menu, which stays open after a pass. Home then
  // brings area 1 under the bar, which the row arithmetic below relies on.
  console.add({'C', 'B', keys("4242\r"), 'A', keys("77\r"), Key::Esc, Key::Home, Key::Esc});
  EXPECT_EQ(run(console), 0);
  const Screen& list = console.screen_at_key(console.items_taken() - 1);
  // Area 3 is on row 14 and area 7 on row 18. Index 9 is column 10, and twelve characters span the
  // two six-wide number columns.
  for (int area : {3, 7}) {
    // Area n is on row 11 + n with area 1 under the bar; group 10-15, Alt1 16-21.
    EXPECT_EQ(list.row_text(11 + area).substr(9, 12), "    77  4242") << area;
  }
  // Row 15 holds area 4, which was not tagged and must not show the new numbers.
  EXPECT_NE(list.row_text(15).substr(9, 12), "    77  4242");
  const std::vector<AreaRecord> written = bbs.read_areas();
  EXPECT_EQ(written[2].group_number(), 77);
  EXPECT_EQ(written[6].alt_group(1), 4242);
  EXPECT_EQ(written[3].group_number(), areas[3].group_number());
}

TEST_F(MerrithTest, PassShowsReadingAndWritingLinesOnRow24) {
  write_busy_areas(12);
  WatchingConsole console;
  console.add(tag_keys({5, 12}));
  console.add({'C', 'R', keys("18\r"), Key::Esc, Key::Esc});
  EXPECT_EQ(run(console), 0);
  // The order matters: an area is written back before the next one is read, and the untagged areas
  // between 5 and 12 give no lines.
  EXPECT_EQ(console.row_24_shown,
            (std::vector<std::string>{"Reading Area 5     @15", "Writing Area 5     @4",
                                      "Reading Area 12     @15", "Writing Area 12     @4"}));
}

}  // namespace
}  // namespace qx::merrith::testing

namespace qx::merrith::testing {
namespace {

// Counts this process's open descriptors on one file, whatever name they were
// opened by.
int open_handles_on(const std::string& host_path) {
  // The keyword struct is needed because stat is also the name of the function called below.
  struct stat file {};
  // A file that cannot be found gives -1, which matches neither the 0 nor the 1 the test expects,
  // so a wrong path cannot pass as "not open".
  if (::stat(host_path.c_str(), &file) != 0) return -1;
  int handles = 0;
  // On Linux this directory has one link for each open descriptor of the process, and stat follows
  // the link to the file behind it.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    struct stat target {};
    // Device and inode together identify a file, so a handle is found whatever path opened it. A
    // descriptor whose stat fails is skipped.
    if (::stat(entry.path().c_str(), &target) == 0 && target.st_dev == file.st_dev &&
        target.st_ino == file.st_ino) {
      ++handles;
    }
  }
  return handles;
}

// Notes how many handles on Files.QX are open whenever the program waits for a
// key and whenever it shows a pass's progress.
class HandleWatchingConsole : public ScriptedConsole {
 public:
  explicit HandleWatchingConsole(std::string host_path) : host_path_(std::move(host_path)) {}
  // The count is taken before the base class hands over the key, so it shows the state while the
  // program is waiting.
  uint8_t read_key() override {
    handles_at_keys.push_back(open_handles_on(host_path_));
    return ScriptedConsole::read_key();
  }
  void present() override {
    // Row 24 carries text only during a pass. The start-up reading also calls present() with the
    // file open, and this test keeps those calls out of the list.
    if (!screen().row_text_trimmed(24).empty()) {
      handles_in_passes.push_back(open_handles_on(host_path_));
    }
  }

  std::vector<int> handles_at_keys;
  std::vector<int> handles_in_passes;

 private:
  std::string host_path_;
};

TEST_F(MerrithTest, FilesQxIsOpenOnlyDuringAPass) {
  write_busy_areas(5);
  HandleWatchingConsole console(bbs.host("Files.QX"));
  console.add(tag_keys({2, 4}));
  // Four changes in one menu visit: group 5, all groups Yes, minimum age 9, and a flag set chosen
  // by Y, L and A with its eight flags typed as a line.
  console.add({'C', 'A', keys("5\r"), 'E', 'Y', 'R', keys("9\r"), 'Y', 'L', 'A', keys("X*******\r"),
               Key::Esc, Key::Esc});
  EXPECT_EQ(run(console), 0);
  // Four passes over two areas, each area read and written.
  EXPECT_EQ(console.handles_in_passes, std::vector<int>(16, 1));
  // The expected vector below takes its size from the recorded one, so an empty recording would
  // compare equal; this check rules that out.
  ASSERT_GE(console.handles_at_keys.size(), console.items_taken());
  EXPECT_EQ(console.handles_at_keys, std::vector<int>(console.handles_at_keys.size(), 0));
  // Index 3 is area 4, and its new age shows that the passes really wrote to the file.
  EXPECT_EQ(bbs.read_areas()[3].minimum_age(), 9);
}

}  // namespace
}  // namespace qx::merrith::testing
