/*
 * Builds a BBS on disk for the move and pack tests and lets them watch a run on it. The MoveBbs
 * constructor writes areas, records and files once; restart then sets up a FileSystem, Process and
 * TovaskState over that tree. load fills the rows from an area's HDR file, tag and mark alter
 * those rows in memory, and rows_off_their_records holds them against the disk again, so load
 * comes first. RowRecorder logs one screen row after writes and can fire one waiting action when a
 * text appears.
 */
#include "tovask/tests/move_fixture.h"

#include <stdlib.h>

#include <algorithm>

#include "common/area_record.h"
#include "tovask/screens/area_loading.h"
#include "tovask/screens/file_loading.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;
using qx::testing::AreaDraft;
using qx::testing::Database;
using qx::testing::make_database;

const std::vector<std::string> AREA_PATHS = {
    "",         "C:\\FILES\\UP\\", "c:\\FILES\\DL",   "D:\\FILES\\",
    "E:\\CD\\", "Q:\\GONE\\",      "C:\\FILES\\UP\\", "F:\\AREA\\"};

fs::path make_memory_drive() {
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  // mkdtemp puts the unique ending into this string itself, so each fixture has its own directory
  // and pattern holds its path afterwards.
  std::string pattern = std::string(base) + "/qx-move-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

bool RowRecorder::showed(std::string_view prefix) const {
  return std::ranges::any_of(lines, [&](const std::string& line) { return line.starts_with(prefix); });
}

bool RowRecorder::showed_within(std::string_view text) const {
  return std::ranges::any_of(
      lines, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void RowRecorder::delay(int milliseconds) {
  screens_at_delays.push_back(screen());
  ScriptedConsole::delay(milliseconds);
}

void RowRecorder::present() {
  presented.push_back(screen().row_text_trimmed(row_));
}

// Shares the single slot of act_when_shown: a second call to either before the text appears
// replaces the first.
void RowRecorder::type_when_shown(std::string text, std::vector<ScriptItem> keys) {
  act_when_shown(std::move(text), [this, keys = std::move(keys)] { add(keys); });
}

void RowRecorder::act_when_shown(std::string text, std::function<void()> action) {
  act_when_ = std::move(text);
  action_ = std::move(action);
}

void RowRecorder::after_write() {
  std::string text = screen().row_text_trimmed(row_);
  if (action_ && text.find(act_when_) != std::string::npos) {
    // Let go of it before it runs: it may write to the screen itself.
    const std::function<void()> action = std::move(action_);
    // A moved-from std::function is left in an unspecified state. The null makes the test above
    // fail from now on, so the action runs once.
    action_ = nullptr;
    action();
  }
  // Drops a text only if it equals the one just before it; a line that comes back later is listed
  // again.
  if (lines.empty() || lines.back() != text) lines.push_back(std::move(text));
}

// The position gives the record number: the first draft is record 1. The list is built once and
// shared, so a test that wants other drafts copies it.
const std::vector<FileDraft>& upload_files() {
  static const std::vector<FileDraft> drafts = {
      {"FILE1.ZIP", "The first file", 3000},
      {"FILE2.ZIP", "The second file", 5000},
      {"FILE3.ZIP", "The third file", 70000},
      {"README.TXT", "Read me", 10},
  };
  return drafts;
}

// Leaves the stage, the record copies and the database sizes at their defaults. The record runs
// from 1 to 4: 3 gives FILE3.ZIP, and at() throws beyond the list.
FileMove upload_move(int record) {
  FileMove move;
  move.source_area = AreaNumber{UPLOADS};
  move.target_area = AreaNumber{DOWNLOADS};
  move.record = RecordNumber{static_cast<uint32_t>(record)};
  move.file_name = upload_files().at(static_cast<size_t>(record - 1)).name;
  move.source_path = MoveBbs::directory_of(UPLOADS);
  move.target_path = MoveBbs::directory_of(DOWNLOADS);
  return move;
}

MoveBbs::MoveBbs(const FaultPlan& faults) : memory_drive(make_memory_drive()) {
  drives = bbs.files.drives();
  drives.set('F', memory_drive.string());
  const std::vector<std::string> names = {
      "",     "Uploads",  "Downloads",  "Drive D Files", "CD Rom Area",
      "Gone", "Same Dir", "Memory Area"};
  std::vector<AreaDraft> areas;
  for (int area = UPLOADS; area <= OTHER_FS; ++area) {
    AreaDraft draft{names[static_cast<size_t>(area)], AREA_PATHS[static_cast<size_t>(area)]};
    if (area == CD_ROM) draft.attributes = AREA_ON_CDROM;
    areas.push_back(draft);
    bbs.write_database(area, Database{});
  }
  bbs.write_areas(areas);
  bbs.write_database(UPLOADS, make_database(upload_files()));
  bbs.write_area_files("C:\\FILES\\UP\\", upload_files());
  std::vector<FileDraft> old_files;
  // Records without files on disk; the first file moved here becomes record 11.
  for (int i = 1; i <= 10; ++i) old_files.push_back({"OLD" + std::to_string(i) + ".ZIP", "x"});
  Database downloads = make_database(old_files);
  downloads.txt.resize(4000, 'd');
  bbs.write_database(DOWNLOADS, downloads);
  bbs.make_directory("C:\\FILES\\DL");
  bbs.make_directory("D:\\FILES");
  bbs.make_directory("E:\\CD");
  fs::create_directories(memory_drive / "AREA");
  restart(faults);
}

MoveBbs::~MoveBbs() {
  std::error_code ignored;
  // The error_code overload reports a failure without throwing; an exception leaving a destructor
  // would end the test program.
  fs::remove_all(memory_drive, ignored);
}

void MoveBbs::restart(const FaultPlan& faults) {
  // The state was built from the process and the process from files, so they go in that order
  // before files is replaced. The console is not reset: its logs carry over.
  state.reset();
  process.reset();
  // The plan counts from the job's first operation, after the start's reading.
  files = std::make_unique<FileSystem>(drives, bbs.files.current_directory());
  process = std::make_unique<Process>(Process{{}, {{"QX", "C:\\QX"}}, *files});
  state = std::make_unique<TovaskState>(console, *process);
  state->bbs.system_path = BbsFixture::SYSTEM_PATH;
  state->bbs.db.file_base_path = BbsFixture::FILE_BASE_PATH;
  read_area_table(*state);
  files->set_fault_plan(faults);
}

void MoveBbs::load(int area) {
  // Clears tags and target areas along with the rows, so what tag and mark set lasts only until
  // the next load.
  state->list.file_table.fill(FileEntry{});
  const std::vector<HdrRecord> records = bbs.read_hdr(area);
  int loaded = 0;
  for (size_t r = 0; r < records.size(); ++r) {
    const HdrRecord& record = records[r];
    if (record.is_unused()) continue;
    // Unused records take no row, but the others keep their numbers: with record 2 unused, row 2
    // holds record 3.
    state->list.row(++loaded) = file_entry_of(record, RecordNumber{static_cast<uint32_t>(r + 1)});
  }
  state->list.loaded_area = AreaNumber{area};
  bar_on(area);
}

void MoveBbs::tag(const std::vector<std::string>& names) {
  for (FileEntry& entry : state->list.file_table) {
    for (const std::string& name : names) {
      if (entry.file_name == name) entry.tagged = true;
    }
  }
  state->list.individual_areas_counted = true;
}

void MoveBbs::mark(const std::string& name, int area) {
  for (FileEntry& entry : state->list.file_table) {
    if (entry.file_name == name) entry.move_to_area = AreaNumber{area};
  }
  state->list.individual_areas_counted = true;
}

void MoveBbs::bar_on(int area) {
  state->picker.show_row(state->areas.find_area_row(AreaNumber{area}).value());
}

void MoveBbs::leave_list() {
  state->source_area = state->list.loaded_area;
}

fs::path MoveBbs::host(const std::string& dos_path) const {
  return files->host_path(dos_path);
}

bool MoveBbs::exists(const std::string& dos_path) const {
  return fs::exists(host(dos_path));
}

Bytes MoveBbs::read(const std::string& dos_path) const {
  return qx::testing::read_file(host(dos_path));
}

std::string MoveBbs::directory_of(int area) {
  std::string path = AREA_PATHS.at(static_cast<size_t>(area));
  if (path.back() != '\\') path += '\\';
  return path;
}

std::string MoveBbs::rows_off_their_records(int area) const {
  const std::vector<HdrRecord> records = bbs.read_hdr(area);
  std::string off;
  for (size_t row = 1; row < state->list.file_table.size(); ++row) {
    const FileEntry& entry = state->list.file_table[row];
    if (entry.empty()) continue;
    const uint32_t record = value_of(entry.hdr_record);
    const std::string where = "row " + std::to_string(row) + " (" + entry.file_name + ", record " +
                              std::to_string(record) + ")";
    // Record 0 is caught here too; the index below, record - 1, would wrap round to a huge number.
    if (record < 1 || record > records.size()) {
      off += where + ": no such record\n";
      continue;
    }
    const HdrRecord& hdr = records[record - 1];
    // The offset tells apart two records of the same name and size. The message gives the record's
    // name even where only another field differs.
    if (hdr.file_name() != entry.file_name || hdr.file_size() != entry.file_size ||
        hdr.description_offset() != entry.description_offset) {
      off += where + ": the record is " + hdr.file_name() + "\n";
    }
  }
  return off;
}

}  // namespace qx::tovask::testing
