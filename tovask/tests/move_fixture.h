// A BBS for the tests of moving and packing: seven areas on drives C:, D:, E:
// (a CD-ROM), Q: (not mapped) and F: (a directory on a tmpfs, so another host
// file system than the rest), area 1 holding four real files with their
// records, area 2 ten records and a 4000-byte TXT file. The TovaskState is
// built as tovask's start builds it; file_table is filled from an area's HDR
// file as the list load fills it. The console records every text row 24 took,
// since the progress line is overwritten before any key is read.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/bbs_fixture.h"
#include "tests/support/scripted_console.h"
#include "tovask/moves/move_journal.h"
#include "tovask/screens/tovask_state.h"

namespace qx::tovask::testing {

using qx::testing::BbsFixture;
using qx::testing::Bytes;
using qx::testing::FileDraft;

// A scripted console that keeps every distinct text of one screen row, and the
// screen as it stood at each pause.
class RowRecorder : public ScriptedConsole {
 public:
  explicit RowRecorder(int row) : row_(row) {}
  std::vector<std::string> lines;
  std::vector<Screen> screens_at_delays;
  std::vector<std::string> presented;  // the row each time the screen was shown
  void delay(int milliseconds) override;
  void present() override;
  // Whether the row ever began with `prefix`.
  bool showed(std::string_view prefix) const;
  // Whether the row ever held `text` anywhere in it.
  bool showed_within(std::string_view text) const;
  // Keys typed while a job runs: they join the script when the row first
  // shows `text` anywhere in it.
  void type_when_shown(std::string text, std::vector<ScriptItem> keys);
  // The same for anything a test does then (stop a simulated node, say).
  void act_when_shown(std::string text, std::function<void()> action);

 protected:
  void after_write() override;

 private:
  int row_;
  std::string act_when_;
  std::function<void()> action_;
};

enum Areas : int {
  UPLOADS = 1,    // C:\FILES\UP\   the source of most tests
  DOWNLOADS = 2,  // c:\FILES\DL    same drive, no trailing backslash
  DRIVE_D = 3,    // D:\FILES\      another drive letter, same host file system
  CD_ROM = 4,     // E:\CD\         on a CD-ROM
  MISSING = 5,    // Q:\GONE\       a drive that is not there
  SAME_DIR = 6,   // C:\FILES\UP\   the directory of area 1
  OTHER_FS = 7,   // F:\AREA\       a tmpfs
};

// Area 1's files, records 1 to 4.
const std::vector<FileDraft>& upload_files();

// Area 1's file of `record` on its way to area 2, as a run names it in its
// journal before the records are taken down.
FileMove upload_move(int record);

class MoveBbs {
 public:
  explicit MoveBbs(const FaultPlan& faults = {});
  ~MoveBbs();
  MoveBbs(const MoveBbs&) = delete;
  MoveBbs& operator=(const MoveBbs&) = delete;

  BbsFixture bbs;
  std::filesystem::path memory_drive;  // host directory of F:
  DriveMap drives;
  std::unique_ptr<FileSystem> files;
  std::unique_ptr<Process> process;
  RowRecorder console{24};
  std::unique_ptr<TovaskState> state;

  // A fresh FileSystem and state on the same tree (as a new run would have).
  void restart(const FaultPlan& faults = {});
  // file_table from the area's HDR file, loaded_area = area, nothing tagged.
  void load(int area);
  void tag(const std::vector<std::string>& names);
  void mark(const std::string& name, int area);
  // The picker's bar onto the area's row.
  void bar_on(int area);
  // source_area as the file list's ESC leaves it.
  void leave_list();

  // The host path of a DOS path, F: included.
  std::filesystem::path host(const std::string& dos_path) const;
  bool exists(const std::string& dos_path) const;
  Bytes read(const std::string& dos_path) const;
  // The area's directory as FILES.QX holds it.
  static std::string directory_of(int area);
  // Each row of file_table whose HDR record in `area` is not its file (by name,
  // size and description), one line each; empty when every row names its own.
  std::string rows_off_their_records(int area) const;
};

}  // namespace qx::tovask::testing
