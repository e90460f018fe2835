// The journal's lines in the one journal text form (common/journal_text.h):
//
//   tovask journal 2
//   move moving 5 9 3 FILE.ZIP   stage, source and target area, record, name
//   from C:\FILES\UP\            the source directory
//   to D:\FILES\DL\              the target directory
//   hdr %08FILE.ZIP...            the source HDR record as it was
//   idx %01%02%03%04...           the source IDX record
//   source 12 12                 the source's HDR and IDX records
//   target 10 10 4000            the target's HDR and IDX records, TXT bytes
//   end <checksum>
//
//   tovask journal 2
//   pack publishing 5            stage, area
//   records 12 12 9              HDR and IDX records before, records kept
//   end <checksum>
//
// A batch of packs repeats the two lines for each of its areas, a batch of
// moves the seven lines for each of its files.
#include "tovask/moves/move_journal.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "common/journal_file.h"
#include "common/journal_text.h"
#include "platform/files/dos_name.h"
#include "platform/files/run_time_error.h"

namespace qx::tovask {
namespace {

// The record is taken by its length, so zero bytes inside it are kept. They become escapes such as
// %01 in the journal text.
template <size_t N>
std::string bytes_of(const std::array<uint8_t, N>& record) {
  return std::string(record.begin(), record.end());
}

template <size_t N>
bool parse_record(const std::string& field, std::array<uint8_t, N>& record) {
  // The length must match exactly: a longer field would be copied past the end of the array, and a
  // shorter one would leave its tail unset.
  if (field.size() != N) return false;
  std::copy(field.begin(), field.end(), record.begin());
  return true;
}

std::string number(uint64_t value) {
  return std::to_string(value);
}

constexpr size_t FILE_MOVE_LINES = 7;

// parse_file_move takes these seven lines by position and checks the number of fields in each, so
// a line or field changed here must be changed there too.
std::vector<JournalLine> file_move_lines(const FileMove& move) {
  return {
      {"move",
       {move.stage == MoveStage::moving ? "moving" : "returning",
        number(static_cast<uint64_t>(value_of(move.source_area))),
        number(static_cast<uint64_t>(value_of(move.target_area))), number(value_of(move.record)),
        move.file_name}},
      {"from", {move.source_path}},
      {"to", {move.target_path}},
      {"hdr", {bytes_of(move.source_hdr.bytes)}},
      {"idx", {bytes_of(move.source_idx.bytes)}},
      {"source", {number(move.source_hdr_records), number(move.source_idx_records)}},
      {"target",
       {number(move.target_hdr_records), number(move.target_idx_records),
        number(move.target_txt_bytes)}},
  };
}

std::vector<JournalLine> pack_step_lines(std::span<const PackStep> steps) {
  std::vector<JournalLine> lines;
  for (const PackStep& step : steps) {
    lines.push_back({"pack",
                     {step.stage == PackStage::packing ? "packing" : "publishing",
                      number(static_cast<uint64_t>(value_of(step.area)))}});
    lines.push_back(
        {"records",
         {number(step.hdr_records), number(step.idx_records), number(step.kept_records)}});
  }
  return lines;
}

// The fields of `line` when it has `keyword` and `count` of them.
const std::vector<std::string>* fields_of(const JournalLine& line, std::string_view keyword,
                                          size_t count) {
  // The pointer leads into `line` itself and is good only while the parsed lines live. A wrong
  // keyword and a wrong count give the same nullptr.
  return line.keyword == keyword && line.fields.size() == count ? &line.fields : nullptr;
}

std::optional<AreaNumber> area_of(std::string_view field) {
  const auto area = journal_number(field);
  // The range is checked before the number is narrowed to int, so a huge value cannot wrap round
  // to a valid area. Area 0 is refused as well.
  if (!area || *area < 1 || *area > MAX_AREAS) return std::nullopt;
  return AreaNumber{static_cast<int>(*area)};
}

// Numbers into `out` in order; false when one is not a number.
bool numbers_of(const std::vector<std::string>& fields, std::initializer_list<uint64_t*> out) {
  size_t i = 0;
  for (uint64_t* value : out) {
    // There is no bounds check: callers first use fields_of to make sure there are as many fields
    // as targets. After a failure the earlier targets have already been written, so the caller
    // must drop the whole result.
    const auto parsed = journal_number(fields[i++]);
    if (!parsed) return false;
    *value = *parsed;
  }
  return true;
}

std::optional<FileMove> parse_file_move(const std::vector<JournalLine>& lines) {
  if (lines.size() != FILE_MOVE_LINES) return std::nullopt;
  const auto* first = fields_of(lines[0], "move", 5);
  const auto* from = fields_of(lines[1], "from", 1);
  const auto* to = fields_of(lines[2], "to", 1);
  const auto* hdr = fields_of(lines[3], "hdr", 1);
  const auto* idx = fields_of(lines[4], "idx", 1);
  const auto* source = fields_of(lines[5], "source", 2);
  const auto* target = fields_of(lines[6], "target", 3);
  if (!first || !from || !to || !hdr || !idx || !source || !target) return std::nullopt;
  const std::string& stage = (*first)[0];
  if (stage != "moving" && stage != "returning") return std::nullopt;
  FileMove move;
  move.stage = stage == "moving" ? MoveStage::moving : MoveStage::returning;
  const auto source_area = area_of((*first)[1]);
  const auto target_area = area_of((*first)[2]);
  const auto record = journal_number((*first)[3]);
  if (!source_area || !target_area || !record || *record < 1 || *record > UINT32_MAX) {
    return std::nullopt;
  }
  move.source_area = *source_area;
  move.target_area = *target_area;
  move.record = RecordNumber{static_cast<uint32_t>(*record)};
  move.file_name = (*first)[4];
  move.source_path = (*from)[0];
  move.target_path = (*to)[0];
  if (!parse_record((*hdr)[0], move.source_hdr.bytes) ||
      !parse_record((*idx)[0], move.source_idx.bytes) ||
      !numbers_of(*source, {&move.source_hdr_records, &move.source_idx_records}) ||
      !numbers_of(*target,
                  {&move.target_hdr_records, &move.target_idx_records, &move.target_txt_bytes})) {
    return std::nullopt;
  }
  return move;
}

// Every file of a batch moves between the same two places over the same
// files as the first.
bool same_places(const FileMove& first, const FileMove& move) {
  return move.source_area == first.source_area && move.target_area == first.target_area &&
         move.source_path == first.source_path && move.target_path == first.target_path &&
         move.source_hdr_records == first.source_hdr_records &&
         move.source_idx_records == first.source_idx_records &&
         move.target_hdr_records == first.target_hdr_records &&
         move.target_idx_records == first.target_idx_records &&
         move.target_txt_bytes == first.target_txt_bytes;
}

// Each file once, by record and by name: looked up, not compared with every
// file before it, so a forged journal of many moves is refused in linear time.
std::optional<MoveJournal> parse_file_moves(const std::vector<JournalLine>& lines) {
  if (lines.size() % FILE_MOVE_LINES != 0) return std::nullopt;
  std::vector<FileMove> moves;
  std::unordered_set<uint32_t> records;
  std::unordered_set<std::string> names;
  for (auto group = lines.begin(); group != lines.end(); group += FILE_MOVE_LINES) {
    auto move = parse_file_move({group, group + FILE_MOVE_LINES});
    if (!move || (!moves.empty() && !same_places(moves.front(), *move)) ||
        !records.insert(value_of(move->record)).second ||
        !names.insert(dos_upper(move->file_name)).second) {
      return std::nullopt;
    }
    moves.push_back(std::move(*move));
  }
  return journal_of_moves(std::move(moves));
}

std::optional<PackStep> parse_pack_step(const JournalLine& first, const JournalLine& second) {
  const auto* fields = fields_of(first, "pack", 2);
  const auto* records = fields_of(second, "records", 3);
  if (!fields || !records) return std::nullopt;
  const std::string& stage = (*fields)[0];
  const auto area = area_of((*fields)[1]);
  // As with a file move, an unknown stage word is refused before the choice below could take it
  // for publishing.
  if (!area || (stage != "packing" && stage != "publishing")) return std::nullopt;
  PackStep step{stage == "packing" ? PackStage::packing : PackStage::publishing, *area};
  if (!numbers_of(*records, {&step.hdr_records, &step.idx_records, &step.kept_records})) {
    return std::nullopt;
  }
  return step;
}

// One area's pack, or a batch: its areas all different, each in its own stage.
std::optional<MoveJournal> parse_pack_steps(const std::vector<JournalLine>& lines) {
  if (lines.size() % 2 != 0) return std::nullopt;
  std::vector<PackStep> steps;
  std::unordered_set<int> areas;
  for (size_t i = 0; i < lines.size(); i += 2) {
    const auto step = parse_pack_step(lines[i], lines[i + 1]);
    if (!step || !areas.insert(value_of(step->area)).second) {
      return std::nullopt;
    }
    steps.push_back(*step);
  }
  if (steps.size() == 1) return steps.front();
  return PackBatch{std::move(steps)};
}

}  // namespace

// Lets callers treat a single pack and a batch alike. The span looks into the journal and copies
// nothing, so the journal must outlive it. A file move gives an empty span.
std::span<const PackStep> pack_steps_of(const MoveJournal& journal) {
  if (const auto* step = std::get_if<PackStep>(&journal)) return {step, 1};
  if (const auto* batch = std::get_if<PackBatch>(&journal)) return batch->steps;
  return {};
}

std::span<const FileMove> file_moves_of(const MoveJournal& journal) {
  if (const auto* move = std::get_if<FileMove>(&journal)) return {move, 1};
  if (const auto* batch = std::get_if<MoveBatch>(&journal)) return batch->moves;
  return {};
}

MoveJournal journal_of_moves(std::vector<FileMove> moves) {
  if (moves.size() == 1) return moves.front();
  return MoveBatch{std::move(moves)};
}

std::string move_journal_text(const MoveJournal& journal) {
  std::vector<JournalLine> lines = pack_step_lines(pack_steps_of(journal));
  for (const FileMove& move : file_moves_of(journal)) {
    std::ranges::move(file_move_lines(move), std::back_inserter(lines));
  }
  return journal_text(MOVE_JOURNAL_KIND, lines);
}

std::optional<MoveJournal> parse_move_journal(std::string_view text) {
  const auto lines = journal_lines(MOVE_JOURNAL_KIND, text);
  if (!lines || lines->empty()) return std::nullopt;
  if (lines->front().keyword == "move") return parse_file_moves(*lines);
  if (lines->front().keyword == "pack") return parse_pack_steps(*lines);
  return std::nullopt;
}

void write_move_journal(BbsFiles& bbs, const MoveJournal& journal) {
  write_journal_file(bbs.files(), bbs.system_file(MOVE_JOURNAL_NAME),
                     bbs.system_file(MOVE_JOURNAL_WORK_NAME), move_journal_text(journal));
}

// The longest text a journal of this program can have: a batch of the most
// moves a run puts in one, or a pack of every area, each with the longest
// fields (every byte written as %XX) and numbers.
uint64_t largest_move_journal_bytes() {
  static const uint64_t largest = [] {
    FileMove move;
    move.source_area = move.target_area = AreaNumber{MAX_AREAS};
    move.record = RecordNumber{UINT32_MAX};
    move.file_name = std::string(HDR_RECORD_SIZE, '\xFF');
    move.source_path = move.target_path = std::string(PATH_CAPACITY + 3, '\xFF');
    move.source_hdr.bytes.fill(0xFF);
    move.source_idx.bytes.fill(0xFF);
    move.source_hdr_records = move.source_idx_records = move.target_hdr_records =
        move.target_idx_records = move.target_txt_bytes = UINT64_MAX;
    const PackStep step{PackStage::publishing, AreaNumber{MAX_AREAS}, UINT64_MAX, UINT64_MAX,
                        UINT64_MAX};
    const uint64_t moves = move_journal_text(move).size() * MOVE_BATCH_FILES;
    const uint64_t packs = move_journal_text(step).size() * MAX_AREAS;
    return std::max(moves, packs);
  }();
  return largest;
}

FoundJournal<MoveJournal> read_move_journal(BbsFiles& bbs) {
  const JournalText text =
      read_journal_file(bbs.files(), bbs.system_file(MOVE_JOURNAL_NAME), largest_move_journal_bytes());
  if (text.found != JournalFound::whole) return {text.found, {}};
  auto journal = parse_move_journal(text.text);
  if (!journal) return {JournalFound::damaged, {}};
  return {JournalFound::whole, std::move(*journal)};
}

void remove_move_journal_work_file(BbsFiles& bbs) {
  const std::string work = bbs.system_file(MOVE_JOURNAL_WORK_NAME);
  const DosCode removed = bbs.files().remove(work);
  if (removed != DOS_FILE_NOT_FOUND) check(removed, "erase", work);
}

void let_go_of_move_journal(BbsFiles& bbs) {
  const std::string journal = bbs.system_file(MOVE_JOURNAL_NAME);
  check(bbs.files().remove(journal), "erase", journal);
}

void remove_move_journal(BbsFiles& bbs) {
  remove_journal_file(bbs.files(), bbs.system_file(MOVE_JOURNAL_NAME), bbs.system_path);
}

}  // namespace qx::tovask
