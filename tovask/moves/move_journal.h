// The journal that makes tovask's moves and packs safe against a crash or a
// power cut.
//
// Design. Files.MVJ, a small text file beside FILES.QX, names the one step of a
// job that may be under way on disk. It is never edited in place: each version is
// written whole to Files.MVT and published over Files.MVJ by FileSystem::replace
// (common/journal_file.h), so the name always holds one complete version. Each
// version is flushed before the step it covers starts, and writing the next one
// says that the step before is done, so only one step is ever open:
//
//   move        before a file leaves its source directory: both areas and
//               directories, the file's record number and name, its HDR and IDX
//               records as they were, the sizes of the source's HDR and IDX
//               files and of the target's HDR, IDX and TXT files before the
//               database step. Stage "moving" while it goes
//               to the target, "returning" while a move whose database step
//               failed is given back. A batch of moves (the next files of one
//               run, from one area to one other) names every file in one
//               version, with the sizes before the first database step of the
//               batch: the renames, copies and database steps of the whole
//               batch then share one flush of the directories and the five
//               database files at its end, and recovery finds each file where
//               it is.
//   pack        "packing" before the working files FDBn.$$$ are created,
//               naming the sizes of the HDR and IDX files as the pack first
//               read them; "publishing" once both are complete and flushed,
//               before they are published over the HDR and IDX files, naming
//               the sizes as the pack last looked at them and the records
//               kept, the size of both working files. The BBS appends to the
//               old files meanwhile, so those sizes are the least they can
//               be. A batch of packs (/PACK of many areas) goes one area after
//               the other, each version naming the area under way and every
//               area of the batch before it (published, or left as it was),
//               so the flush of the two directories after the renames is
//               shared by all of them.
//
// Everything a step does is done again or undone from what the journal holds:
// the source records are written back from the journal, the target's files are
// cut back to the sizes the journal gives, and the file's place decides which
// way a move goes (recovery.h). Before the journal moves on, each step flushes
// what it changed: the copied file and its directory, the directories of a
// rename, the five database files of the database step. A job removes the
// journal as its last step; a start of tovask that finds one finishes it first
// (recovery.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "common/area_record.h"
#include "common/bbs_file_names.h"
#include "common/hdr_record.h"
#include "common/journal_file.h"
#include "common/numbers.h"
#include "common/idx_record.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

enum class MoveStage { moving, returning };

// One file on its way from the source area to the target area.
struct FileMove {
  MoveStage stage = MoveStage::moving;
  AreaNumber source_area = AreaNumber::none;
  AreaNumber target_area = AreaNumber::none;
  RecordNumber record = RecordNumber::none;
  std::string file_name;
  std::string source_path;  // directories, each ending with a backslash
  std::string target_path;
  HdrRecord source_hdr;  // the source records as they were before the move
  IdxRecord source_idx;
  uint64_t source_hdr_records = 0;  // the source's files, which a move never resizes
  uint64_t source_idx_records = 0;
  uint64_t target_hdr_records = 0;  // the target's files before the database step
  uint64_t target_idx_records = 0;
  uint64_t target_txt_bytes = 0;

  std::string source_name() const { return source_path + file_name; }
  std::string target_name() const { return target_path + file_name; }
  bool operator==(const FileMove&) const = default;
};

enum class PackStage { packing, publishing };

struct PackStep {
  PackStage stage = PackStage::packing;
  AreaNumber area = AreaNumber::none;
  uint64_t hdr_records = 0;   // the files as the pack read them (see above)
  uint64_t idx_records = 0;
  uint64_t kept_records = 0;  // once publishing: the records of both working files
  bool operator==(const PackStep&) const = default;
};

// Several areas packed under one journal, one after the other.
struct PackBatch {
  std::vector<PackStep> steps;  // two or more, of different areas
  bool operator==(const PackBatch&) const = default;
};

// The most files one batch names: a run journals its next files in batches
// of at most this many.
inline constexpr size_t MOVE_BATCH_FILES = 100;

// The next files of one run under one journal. Recovery does the database
// steps again, in this order, for the files it finds in the target.
struct MoveBatch {
  // Two or more: the same areas, directories and file sizes in each; the
  // records and names all different.
  std::vector<FileMove> moves;
  bool operator==(const MoveBatch&) const = default;
};

using MoveJournal = std::variant<FileMove, PackStep, PackBatch, MoveBatch>;

// The pack steps a journal names: none for a move.
std::span<const PackStep> pack_steps_of(const MoveJournal& journal);
// The file moves a journal names: none for a pack.
std::span<const FileMove> file_moves_of(const MoveJournal& journal);
// One move as a FileMove, more as a batch.
MoveJournal journal_of_moves(std::vector<FileMove> moves);

std::string move_journal_text(const MoveJournal& journal);
// nullopt when the text is not one complete journal.
std::optional<MoveJournal> parse_move_journal(std::string_view text);

// Publishes a new version; a failure is a run-time stop.
void write_move_journal(BbsFiles& bbs, const MoveJournal& journal);
// The longest journal text this program writes: a longer Files.MVJ is
// damaged and not read.
uint64_t largest_move_journal_bytes();
// The journal left on disk, read only; a failed read is a run-time stop.
FoundJournal<MoveJournal> read_move_journal(BbsFiles& bbs);
// A work file left behind was never published: a crash cut it short.
void remove_move_journal_work_file(BbsFiles& bbs);
// The last step of a job (the pack that ends every move, or P).
void remove_move_journal(BbsFiles& bbs);
// The end of one file's move inside a job: the journal goes, but its directory
// is not flushed for it. The job's next version of the journal (the next
// file's, or the pack's that ends every move) flushes the directory; a journal
// that a power cut brings back before then names a move that is whole, which
// a start finishes once more to the same records.
void let_go_of_move_journal(BbsFiles& bbs);

}  // namespace qx::tovask
