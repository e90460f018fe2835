#include "tovask/check/check_leftovers.h"

#include <optional>
#include <set>
#include <string_view>

#include "common/bbs_file_names.h"
#include "common/database_names.h"
#include "platform/files/dos_name.h"
#include "tovask/check/check_directories.h"
#include "tovask/check/check_reading.h"

namespace qx::tovask {

namespace {

// The upper-cased names of the files in a directory. A directory that cannot
// be read is a problem of its own: what it may hold is not known.
std::set<std::string> file_names(FileSystem& files, const std::string& directory,
                                 CheckReport& report) {
  std::set<std::string> names;
  DosResult<std::vector<std::string>> found = file_names_in(files, directory);
  if (!found.ok()) {
    const std::string refused = files.refusal(directory);
    report.problem(WHOLE_BASE, directory,
                   refused.empty() ? std::string("the directory ").append(cannot_be_read(found.code))
                                   : "refused as on a missing drive: " + refused);
  }
  for (const std::string& name : found.value) names.insert(dos_upper(name));
  return names;
}

// Journals are a few lines; anything larger is not one.
constexpr uint64_t MAX_JOURNAL_BYTES = 1 << 20;

struct JournalFinding {
  bool whole = false;
  std::string text;
};

// What the program's next start does with its journal: a whole one is
// finished; one that was cut or altered is refused and left, nothing changed.
JournalFinding journal_finding(FileSystem& files, const std::string& path, JournalKind kind,
                               std::string_view program, std::string_view interrupted) {
  std::vector<uint8_t> bytes;
  const DosResult<bool> read = read_whole_file(files, path, bytes, MAX_JOURNAL_BYTES);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (read.code == DOS_OK && !read.value && journal_lines(kind, text)) {
    return {true, std::string("journal of an interrupted ")
        .append(program)
        .append(" ")
        .append(interrupted)
        .append(": ")
        .append(program)
        .append(" finishes it at its next start")};
  }
  return {false, std::string("a damaged ")
                     .append(program)
                     .append(" journal (cut or altered): ")
                     .append(program)
                     .append(" refuses it and changes nothing; see the README")};
}

struct Journals {
  bool tovask = false;
  bool pallidor = false;
  bool tovask_whole = false;  // tovask's journal is one its start finishes
};

Journals check_system_directory(FileSystem& files, const std::string& system_path,
                                CheckReport& report) {
  const std::set<std::string> names = file_names(files, system_path, report);
  const auto has = [&](std::string_view name) { return names.contains(dos_upper(name)); };
  Journals journals{has(MOVE_JOURNAL_NAME), has(AREA_LIST_JOURNAL_NAME)};
  const auto path = [&](std::string_view name) { return system_path + std::string(name); };
  if (journals.tovask) {
    const JournalFinding finding =
        journal_finding(files, path(MOVE_JOURNAL_NAME), MOVE_JOURNAL_KIND, "tovask", "move or pack");
    std::optional<Repair> finish;
    journals.tovask_whole = finding.whole;
    if (finding.whole) finish = Repair{RepairKind::finish_journal};
    report.problem(WHOLE_BASE, path(MOVE_JOURNAL_NAME), finding.text, finish);
  }
  if (has(MOVE_JOURNAL_WORK_NAME)) {
    report.note(WHOLE_BASE, path(MOVE_JOURNAL_WORK_NAME),
                "a tovask journal never put in place: tovask removes it at its next start",
                Repair{RepairKind::finish_journal});
  }
  if (journals.pallidor) {
    report.problem(WHOLE_BASE, path(AREA_LIST_JOURNAL_NAME),
                   journal_finding(files, path(AREA_LIST_JOURNAL_NAME), AREA_LIST_JOURNAL_KIND,
                                   "pallidor", "save or deletion")
                       .text);
  }
  if (has(AREA_LIST_JOURNAL_WORK_NAME)) {
    report.note(WHOLE_BASE, path(AREA_LIST_JOURNAL_WORK_NAME),
                "a pallidor journal never put in place: pallidor writes its journal anew");
  }
  if (has(NEW_AREA_FILE_NAME)) {
    report.problem(WHOLE_BASE, path(NEW_AREA_FILE_NAME),
                   journals.pallidor
                       ? "the new area list of an interrupted pallidor save: pallidor finishes it "
                         "at its next start"
                       : "the new area list of an interrupted pallidor save, without its journal");
  }
  return journals;
}

void check_database_directory(FileSystem& files, const std::string& directory,
                              std::string_view extension, const Journals& journals,
                              CheckReport& report) {
  const std::set<std::string> names = file_names(files, directory, report);
  for (const std::string& name : names) {
    if (const auto area = number_of_database_entry(name, PACK_WORK_EXTENSION)) {
      // It goes only while the file it was made from is there, so it never
      // holds the last copy, and only once a journal that may still want it
      // was finished (/FIX finishes the journal first).
      std::optional<Repair> removal;
      const std::string made_from = database_entry_name(*area, extension);
      if (!extension.empty() && (!journals.tovask || journals.tovask_whole) &&
          names.contains(made_from)) {
        removal = Repair{RepairKind::remove_work_file};
      }
      report.problem(
          *area, directory + name,
          journals.tovask
              ? "working file of an interrupted pack: tovask finishes or undoes the pack at its "
                "next start"
              : "working file of an interrupted pack: the next pack of the area replaces it",
          removal);
    } else if (const auto tmp_area = number_of_database_entry(name, RENUMBERING_EXTENSION)) {
      report.problem(
          *tmp_area, directory + name,
          journals.pallidor
              ? "set aside by an interrupted pallidor save: pallidor finishes it at its next start"
              : "set aside by an interrupted pallidor save, without its journal");
    } else if (const auto del_area = number_of_database_entry(name, DELETED_EXTENSION)) {
      report.note(*del_area, directory + name, "database file of an area deleted in pallidor");
    }
  }
}

}  // namespace

void check_leftovers(FileSystem& files, const std::string& system_path,
                     const std::string& file_base_path, CheckReport& report) {
  const Journals journals = check_system_directory(files, system_path, report);
  for (const DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx, DatabaseKind::txt}) {
    const std::string directory = file_base_path + std::string(kind_text(kind)) + "\\";
    // A pack makes working files of the HDR and IDX files only.
    std::string extension;
    if (kind != DatabaseKind::txt) extension.append(".").append(kind_text(kind));
    check_database_directory(files, directory, extension, journals, report);
  }
}

}  // namespace qx::tovask
