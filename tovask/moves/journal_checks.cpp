#include "tovask/moves/journal_checks.h"

#include <algorithm>

#include "common/area_file.h"
#include "platform/files/checked_steps.h"
#include "platform/files/dos_name.h"
#include "platform/files/dos_path.h"
#include "tovask/moves/move_records.h"

namespace qx::tovask {
namespace {

bool is_area(AreaNumber area, uint64_t area_count) {
  return static_cast<uint64_t>(value_of(area)) <= area_count;
}

// "X:\...\" on a drive letter that is mapped: never a host path.
bool on_mapped_drive(const FileSystem& files, const std::string& path) {
  return path.size() >= 3 && path[1] == ':' && path[2] == '\\' && path.back() == '\\' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
         !files.drives().root(path[0]).empty();
}

std::string area_directory(DosFile& area_file, AreaNumber area) {
  AreaRecord record;
  read_area_record(area_file, value_of(area), record);
  return with_trailing_backslash(record.file_path());
}

// The size of a database file (or its working file) in its records, TXT in
// bytes; nullopt when it cannot be opened or measured.
std::optional<uint64_t> records_in_file(BbsFiles& bbs, DatabaseKind kind, const std::string& path) {
  const uint32_t record_size = kind == DatabaseKind::hdr   ? HDR_RECORD_SIZE
                               : kind == DatabaseKind::idx ? IDX_RECORD_SIZE
                                                           : 1;
  DosResult<DosFile> opened = bbs.files().open(path, record_size, FileAccess::read_only);
  if (!opened.ok()) return std::nullopt;
  const DosResult<uint64_t> size = opened.value.size_in_records();
  close_checked(opened.value);
  if (!size.ok()) return std::nullopt;
  return size.value;
}

std::optional<uint64_t> records_in(BbsFiles& bbs, DatabaseKind kind, AreaNumber area) {
  return records_in_file(bbs, kind, bbs.db.name_of(kind, area));
}

bool between(std::optional<uint64_t> size, uint64_t low, uint64_t high) {
  return size && *size >= low && *size <= high;
}

// The database as the moves' steps can leave it, with the BBS online: every
// file at least as long as the journal found it (nodes append uploads to the
// source and the target alike), and each source record the journal's own, by
// its bytes. Which of the target's records past the sizes are the batch's is
// found by their bytes when a step is undone (move_records.h); the others are
// the BBS's.
bool database_matches(BbsFiles& bbs, std::span<const FileMove> moves) {
  const FileMove& move = moves.front();
  const AreaNumber source = move.source_area;
  const AreaNumber target = move.target_area;
  return between(records_in(bbs, DatabaseKind::hdr, source), move.source_hdr_records, UINT64_MAX) &&
         between(records_in(bbs, DatabaseKind::idx, source), move.source_idx_records, UINT64_MAX) &&
         between(records_in(bbs, DatabaseKind::hdr, target), move.target_hdr_records, UINT64_MAX) &&
         between(records_in(bbs, DatabaseKind::idx, target), move.target_idx_records, UINT64_MAX) &&
         between(records_in(bbs, DatabaseKind::txt, target), move.target_txt_bytes, UINT64_MAX) &&
         std::ranges::all_of(moves, [&](const FileMove& each) { return source_is_journals(bbs, each); });
}

// The files of a batch share their areas, directories and sizes (a journal
// whose files do not is no journal), so the first stands for those.
JournalFit check_file_moves(BbsFiles& bbs, std::span<const FileMove> moves, DosFile& area_file) {
  const FileMove& move = moves.front();
  const uint64_t areas = area_count(area_file);
  // The run takes a file's name from its record: a journal whose name and
  // record disagree would have the start move one file's records under
  // another file's name.
  const bool names_fit = std::ranges::all_of(moves, [&](const FileMove& each) {
    return is_plain_dos_name(each.file_name) &&
           dos_upper(each.file_name) == dos_upper(each.source_hdr.file_name()) &&
           value_of(each.record) <= each.source_hdr_records;
  });
  const uint64_t last_record = value_of(std::ranges::max(moves, {}, &FileMove::record).record);
  if (!is_area(move.source_area, areas) || !is_area(move.target_area, areas) ||
      move.source_area == move.target_area || !names_fit ||
      !on_mapped_drive(bbs.files(), move.source_path) ||
      !on_mapped_drive(bbs.files(), move.target_path) ||
      !between(records_in(bbs, DatabaseKind::hdr, move.source_area), last_record, UINT64_MAX)) {
    return JournalFit::damaged;
  }
  if (area_directory(area_file, move.source_area) != move.source_path ||
      area_directory(area_file, move.target_area) != move.target_path ||
      !database_matches(bbs, moves)) {
    return JournalFit::stale;
  }
  return JournalFit::fits;
}

// The database as the pack's steps leave it, beside a BBS that goes on
// appending: while packing, the old files as they were or longer (a pack
// writes only its working files); while publishing, each of HDR and IDX
// either still old, as long as the journal says or longer, with its whole
// working file beside it, or published (the kept records, or more once the
// BBS appended to the new file).
JournalFit check_pack_step(BbsFiles& bbs, const PackStep& step) {
  if (step.kept_records > step.hdr_records) return JournalFit::damaged;
  for (const DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx}) {
    const uint64_t before = kind == DatabaseKind::hdr ? step.hdr_records : step.idx_records;
    const std::optional<uint64_t> old = records_in(bbs, kind, step.area);
    const std::optional<uint64_t> work = records_in_file(
        bbs, kind, pack_work_file_name(bbs.db.file_base_path, kind, step.area));
    const uint64_t kept = step.kept_records;
    bool fits = between(old, before, UINT64_MAX);
    if (step.stage == PackStage::publishing) {
      fits = work ? fits && between(work, kept, kept) : between(old, kept, UINT64_MAX);
    }
    if (!fits) return JournalFit::stale;
  }
  return JournalFit::fits;
}

}  // namespace

JournalFit check_move_journal(BbsFiles& bbs, const MoveJournal& journal) {
  DosFile area_file = open_area_file(bbs.files(), bbs.system_file(AREA_FILE_NAME));
  JournalFit fit = JournalFit::fits;
  if (const std::span<const FileMove> moves = file_moves_of(journal); !moves.empty()) {
    fit = check_file_moves(bbs, moves, area_file);
  } else {
    const uint64_t areas = area_count(area_file);
    const std::span<const PackStep> steps = pack_steps_of(journal);
    if (!std::ranges::all_of(steps, [&](const PackStep& step) { return is_area(step.area, areas); })) {
      fit = JournalFit::damaged;
    }
    // A batch is as stale as its stalest area.
    for (const PackStep& step : steps) {
      if (fit == JournalFit::fits) fit = check_pack_step(bbs, step);
    }
  }
  close_checked(area_file);
  return fit;
}

}  // namespace qx::tovask
