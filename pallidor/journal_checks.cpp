/*
 * Tests a parsed journal first against itself and then against the disk. check_journal runs
 * items_agree on the journal alone, and a failure there means damaged; only a consistent journal
 * is compared with the area files and database directories, where a mismatch means stale. That
 * order matters, because the disk tests build file names from numbers the first stage has checked.
 * One DatabaseNames serves the deletion and move tests of a call, so both see the same directory
 * listings.
 */
#include "pallidor/journal_checks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "common/area_record.h"
#include "pallidor/database_files.h"
#include "pallidor/later_edits.h"
#include "platform/files/checked_steps.h"
#include "platform/files/file_search.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor {
namespace {

// An area of the list the run read.
bool is_area(AreaNumber number, uint64_t area_records) {
  const int n = value_of(number);
  // With 40 records, 1 to 40 pass while 0 and 41 fail; a longer list still ends at MAX_AREAS.
  return n >= 1 && static_cast<uint64_t>(n) <= std::min<uint64_t>(area_records, MAX_AREAS);
}

bool each_kind_once(const std::vector<DatabaseKind>& kinds) {
  // The set drops repeats: one kind listed twice gives a set of 1 against a list of 2. An empty
  // list fails too.
  return !kinds.empty() && std::set(kinds.begin(), kinds.end()).size() == kinds.size();
}

bool deletions_agree(const Journal& journal, std::set<int>& deleted) {
  return std::ranges::all_of(journal.deletions, [&](const Deletion& deletion) {
    // insert reports false for a number already present, so a repeated deletion fails. The set is
    // complete only when this returns true.
    return is_area(deletion.number, journal.area_records) && each_kind_once(deletion.kinds) &&
           deleted.insert(value_of(deletion.number)).second;
  });
}

bool order_agrees(const Journal& journal, const std::set<int>& deleted) {
  if (journal.order.size() > MAX_AREAS) return false;
  std::set<int> listed;
  return std::ranges::all_of(journal.order, [&](AreaNumber number) {
    // Blank positions may repeat, so they pass before the tests that would refuse them.
    return number == AreaNumber::none ||
           (is_area(number, journal.area_records) && !deleted.contains(value_of(number)) &&
            listed.insert(value_of(number)).second);
  });
}

// parse_journal has seen that every position is one of the order.
bool moves_agree(const Journal& journal) {
  std::set<int> positions;
  return std::ranges::all_of(journal.moves, [&](const AreaMove& move) {
    // Positions start at 1: a move of area 7 to position 3 needs order[2] to be 7. A move to the
    // area's own number is refused, as is a second move to one position.
    return journal.order[static_cast<size_t>(move.to_position - 1)] == move.from &&
           value_of(move.from) != move.to_position && each_kind_once(move.kinds) &&
           positions.insert(move.to_position).second;
  });
}

bool items_agree(const Journal& journal) {
  std::set<int> deleted;
  // While editing, a journal holds deletions alone.
  if (journal.phase == JournalPhase::editing &&
      (!journal.order.empty() || !journal.moves.empty())) {
    return false;
  }
  // Runs left to right: deletions_agree fills the set that order_agrees reads.
  return deletions_agree(journal, deleted) && order_agrees(journal, deleted) &&
         moves_agree(journal);
}

// Whole records of an area file; nullopt when it is not there. Any other
// failure is a run-time stop: a read that failed once says nothing about
// which BBS the journal belongs to.
std::optional<uint64_t> records_in(FileSystem& files, std::string_view path) {
  DosResult<DosFile> opened = files.open(path, AREA_RECORD_SIZE, FileAccess::read_only);
  // Tested before check, which would turn a missing file into a stop.
  if (opened.code == DOS_FILE_NOT_FOUND || opened.code == DOS_PATH_NOT_FOUND) return std::nullopt;
  const std::string where = "read " + std::string(path);
  check(opened.code, where);
  const DosResult<uint64_t> size = opened.value.size_in_records();
  check(size.code, where);
  close_checked(opened.value);
  return size.value;
}

bool area_files_match(FileSystem& files, const Journal& journal) {
  if (journal.phase != JournalPhase::publishing) {
    // nullopt equals no number, so a missing FILES.QX does not match.
    return records_in(files, AREA_FILE_NAME) == journal.area_records;
  }
  // Neither name may be there (something outside took both): the save stops
  // on that as it always has.
  for (std::string_view name : {AREA_FILE_NAME, NEW_AREA_FILE_NAME}) {
    if (!name_exists(files, name)) continue;
    const auto records = records_in(files, name);
    // With 40 old records and a new order of 38, either file may hold 40 or 38, but not 39.
    if (records != journal.area_records && records != new_area_records(journal)) return false;
  }
  return true;
}

// The FDB names of each database directory, read once when first asked for.
class DatabaseNames {
 public:
  // Keeps references, so both arguments must outlive this object.
  DatabaseNames(FileSystem& files, const std::string& base) : files_(files), base_(base) {}

  // Whether the kind's file of `number` with this extension (empty: the
  // kind's own) is there.
  bool has(DatabaseKind kind, int number, std::string_view extension = {}) {
    auto& names = names_[static_cast<size_t>(kind)];
    // An optional tells a directory not yet searched from one searched without a match, so an
    // empty result is kept too.
    if (!names) names = found_names(files_, kind_directory(base_, kind) + "FDB*.*");
    return names->contains(
        database_entry_name(number, extension.empty() ? kind_extension(kind) : extension));
  }

 private:
  FileSystem& files_;
  const std::string& base_;
  std::array<std::optional<std::set<std::string>>, 3> names_;
};

bool deletions_on_disk(const Journal& journal, DatabaseNames& names) {
  return std::ranges::all_of(journal.deletions, [&](const Deletion& deletion) {
    const int k = value_of(deletion.number);
    return std::ranges::all_of(deletion.kinds, [&](DatabaseKind kind) {
      return names.has(kind, k, DELETED_EXTENSION) || names.has(kind, k);
    });
  });
}

bool move_on_disk(JournalPhase phase, const AreaMove& move, DatabaseNames& names) {
  const int k = value_of(move.from);
  return std::ranges::all_of(move.kinds, [&](DatabaseKind kind) {
    const bool set_aside = names.has(kind, k, RENUMBERING_EXTENSION);
    const bool old_number = names.has(kind, k);
    const bool new_number = names.has(kind, move.to_position);
    // For area 7 going to position 3, FDB7 under its own extension is enough while moving or
    // renaming, but not in the default case. That case serves publishing, since items_agree
    // refuses moves while editing.
    switch (phase) {
      case JournalPhase::moving:
        return set_aside || old_number;
      case JournalPhase::renaming:
        return set_aside || new_number || old_number;
      default:
        return set_aside || new_number;
    }
  });
}

}  // namespace

JournalFit check_journal(FileSystem& files, const std::string& file_base_path,
                         const Journal& journal) {
  if (!items_agree(journal)) return JournalFit::damaged;
  if (!area_files_match(files, journal)) return JournalFit::stale;
  DatabaseNames names(files, file_base_path);
  const bool on_disk = deletions_on_disk(journal, names) &&
                       std::ranges::all_of(journal.moves, [&](const AreaMove& move) {
                         return move_on_disk(journal.phase, move, names);
                       });
  return on_disk ? JournalFit::fits : JournalFit::stale;
}

}  // namespace qx::pallidor
