#include "tovask/check/check_leftovers.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "common/bbs_file_names.h"
#include "common/database_names.h"
#include "platform/files/dos_name.h"
#include "tovask/check/check_directories.h"
#include "tovask/check/check_reading.h"
#include "tovask/moves/recovery.h"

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

// What pallidor's next start does with its journal: a whole one is finished;
// one that was cut or altered is refused and left, nothing changed.
std::string pallidor_journal_finding(FileSystem& files, const std::string& path) {
  std::vector<uint8_t> bytes;
  const DosResult<bool> read = read_whole_file(files, path, bytes, MAX_JOURNAL_BYTES);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (read.code == DOS_OK && !read.value && journal_lines(AREA_LIST_JOURNAL_KIND, text)) {
    return "journal of an interrupted pallidor save or deletion: pallidor finishes it at its "
           "next start";
  }
  return "a damaged pallidor journal (cut or altered): pallidor refuses it and changes nothing; "
         "see the README";
}

// tovask's journal in the words of the decision its next start acts on, with
// the line that start will show.
std::string tovask_journal_finding(const JournalDecision& decision) {
  const std::string quoted = " (\"" + decision.line + "\")";
  switch (decision.action) {
    case JournalDecision::finish:
      return "journal of an interrupted tovask move or pack: tovask's next start finishes it" +
             quoted;
    case JournalDecision::undo:
      return "journal of an interrupted tovask move or pack: tovask's next start undoes it" +
             quoted;
    case JournalDecision::refuse:
    case JournalDecision::none:
      break;
  }
  return std::string(decision.fit == JournalFit::damaged
                         ? "a damaged tovask journal (cut or altered)"
                         : "a stale tovask journal (it does not match the database)") +
         ": tovask's next start refuses it and changes nothing" + quoted + "; see the README";
}

struct Journals {
  JournalDecision tovask;  // action none: no journal of tovask
  bool pallidor = false;
};

Journals check_system_directory(BbsFiles& bbs, CheckReport& report) {
  FileSystem& files = bbs.files();
  const std::set<std::string> names = file_names(files, bbs.system_path, report);
  const auto has = [&](std::string_view name) { return names.contains(dos_upper(name)); };
  Journals journals{{}, has(AREA_LIST_JOURNAL_NAME)};
  if (has(MOVE_JOURNAL_NAME)) journals.tovask = decide_on_journal(bbs);
  const bool refused = journals.tovask.action == JournalDecision::refuse;
  if (journals.tovask.action != JournalDecision::none) {
    std::optional<Repair> finish;
    if (!refused) finish = Repair{RepairKind::finish_journal};
    report.problem(WHOLE_BASE, bbs.system_file(MOVE_JOURNAL_NAME),
                   tovask_journal_finding(journals.tovask), finish);
  }
  if (has(MOVE_JOURNAL_WORK_NAME)) {
    // The start removes it only once it has a journal to act on, or none.
    report.note(WHOLE_BASE, bbs.system_file(MOVE_JOURNAL_WORK_NAME),
                refused ? "a tovask journal never put in place: left while tovask's next start "
                          "refuses Files.MVJ"
                        : "a tovask journal never put in place: tovask removes it at its next "
                          "start",
                refused ? std::nullopt : std::optional(Repair{RepairKind::finish_journal}));
  }
  if (journals.pallidor) {
    report.problem(WHOLE_BASE, bbs.system_file(AREA_LIST_JOURNAL_NAME),
                   pallidor_journal_finding(files, bbs.system_file(AREA_LIST_JOURNAL_NAME)));
  }
  if (has(AREA_LIST_JOURNAL_WORK_NAME)) {
    report.note(WHOLE_BASE, bbs.system_file(AREA_LIST_JOURNAL_WORK_NAME),
                "a pallidor journal never put in place: pallidor writes its journal anew");
  }
  if (has(NEW_AREA_FILE_NAME)) {
    report.problem(WHOLE_BASE, bbs.system_file(NEW_AREA_FILE_NAME),
                   journals.pallidor
                       ? "the new area list of an interrupted pallidor save: pallidor finishes it "
                         "at its next start"
                       : "the new area list of an interrupted pallidor save, without its journal");
  }
  return journals;
}

// What becomes of a pack's working file of `area`: the pack of tovask's
// journal finishes or undoes it, a journal the start refuses keeps it, and
// otherwise the next pack of the area replaces it.
std::string pack_work_file_finding(const JournalDecision& journal, AreaNumber area) {
  const std::string what = "working file of an interrupted pack: ";
  if (journal.action == JournalDecision::refuse) {
    return what + "left while tovask's next start refuses its journal";
  }
  if (std::ranges::find(journal.packed, area) != journal.packed.end()) {
    return what + "tovask's next start " +
           (journal.action == JournalDecision::finish ? "finishes" : "undoes") + " the pack";
  }
  return what + "the next pack of the area replaces it";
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
      if (!extension.empty() && journals.tovask.action != JournalDecision::refuse &&
          names.contains(made_from)) {
        removal = Repair{RepairKind::remove_work_file};
      }
      report.problem(*area, directory + name,
                     pack_work_file_finding(journals.tovask, AreaNumber{*area}), removal);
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

void check_leftovers(BbsFiles& bbs, CheckReport& report) {
  FileSystem& files = bbs.files();
  const std::string& file_base_path = bbs.db.file_base_path;
  const Journals journals = check_system_directory(bbs, report);
  for (const DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx, DatabaseKind::txt}) {
    const std::string directory = file_base_path + std::string(kind_text(kind)) + "\\";
    // A pack makes working files of the HDR and IDX files only.
    std::string extension;
    if (kind != DatabaseKind::txt) extension.append(".").append(kind_text(kind));
    check_database_directory(files, directory, extension, journals, report);
  }
}

}  // namespace qx::tovask
