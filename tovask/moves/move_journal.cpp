// The journal's text form, one item a line, ending with "end" so that a cut
// file is never taken for a journal:
//
//   tovask journal
//   move moving 5 9 3 FILE.ZIP   stage, source and target area, record, name
//   from C:\FILES\UP\            the source directory (the rest of the line)
//   to D:\FILES\DL\              the target directory
//   hdr 0846494c...              the source HDR record as it was, in hex
//   idx 01020304...              the source IDX record, in hex
//   sizes 10 10 4000             the target's HDR and IDX records, TXT bytes
//   end
//
//   tovask journal
//   pack publishing 5
//   end
#include "tovask/moves/move_journal.h"

#include <sstream>

#include "common/journal_file.h"
#include "platform/files/run_time_error.h"

namespace qx::tovask {
namespace {

constexpr std::string_view HEADER = "tovask journal";
constexpr char HEX_DIGITS[] = "0123456789abcdef";

template <size_t N>
std::string hex_of(const std::array<uint8_t, N>& bytes) {
  std::string text;
  for (uint8_t byte : bytes) {
    text += HEX_DIGITS[byte >> 4];
    text += HEX_DIGITS[byte & 15];
  }
  return text;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

template <size_t N>
bool parse_hex(std::string_view text, std::array<uint8_t, N>& bytes) {
  if (text.size() != 2 * N) return false;
  for (size_t i = 0; i < N; ++i) {
    const int high = hex_digit(text[2 * i]);
    const int low = hex_digit(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

std::string file_move_text(const FileMove& move) {
  std::ostringstream out;
  out << "move " << (move.stage == MoveStage::moving ? "moving" : "returning") << ' '
      << value_of(move.source_area) << ' ' << value_of(move.target_area) << ' '
      << value_of(move.record) << ' ' << move.file_name << '\n'
      << "from " << move.source_path << '\n'
      << "to " << move.target_path << '\n'
      << "hdr " << hex_of(move.source_hdr.bytes) << '\n'
      << "idx " << hex_of(move.source_idx.bytes) << '\n'
      << "sizes " << move.target_hdr_records << ' ' << move.target_idx_records << ' '
      << move.target_txt_bytes << '\n';
  return out.str();
}

std::string pack_step_text(const PackStep& step) {
  return std::string("pack ") + (step.stage == PackStage::packing ? "packing " : "publishing ") +
         std::to_string(value_of(step.area)) + '\n';
}

bool valid_area(int area) {
  return area >= 1 && area <= MAX_AREAS;
}

// The rest of a line after "keyword ", or nullopt when the line is another one.
std::optional<std::string> after(const std::string& line, std::string_view keyword) {
  if (line.size() < keyword.size() + 1 || line.compare(0, keyword.size(), keyword) != 0 ||
      line[keyword.size()] != ' ') {
    return std::nullopt;
  }
  return line.substr(keyword.size() + 1);
}

std::optional<MoveJournal> parse_file_move(std::istringstream& first, std::istream& in) {
  FileMove move;
  std::string stage;
  int source = 0, target = 0;
  int64_t record = 0;
  if (!(first >> stage >> source >> target >> record >> move.file_name)) return std::nullopt;
  if (stage != "moving" && stage != "returning") return std::nullopt;
  if (!valid_area(source) || !valid_area(target) || record < 1 || record > UINT32_MAX) {
    return std::nullopt;
  }
  move.stage = stage == "moving" ? MoveStage::moving : MoveStage::returning;
  move.source_area = AreaNumber{source};
  move.target_area = AreaNumber{target};
  move.record = RecordNumber{static_cast<uint32_t>(record)};
  std::string line;
  std::optional<std::string> from, to, hdr, idx, sizes;
  if (std::getline(in, line)) from = after(line, "from");
  if (std::getline(in, line)) to = after(line, "to");
  if (std::getline(in, line)) hdr = after(line, "hdr");
  if (std::getline(in, line)) idx = after(line, "idx");
  if (std::getline(in, line)) sizes = after(line, "sizes");
  if (!from || !to || !hdr || !idx || !sizes) return std::nullopt;
  move.source_path = *from;
  move.target_path = *to;
  if (!parse_hex(*hdr, move.source_hdr.bytes) || !parse_hex(*idx, move.source_idx.bytes)) {
    return std::nullopt;
  }
  std::istringstream size_line(*sizes);
  if (!(size_line >> move.target_hdr_records >> move.target_idx_records >> move.target_txt_bytes)) {
    return std::nullopt;
  }
  return move;
}

std::optional<MoveJournal> parse_pack_step(std::istringstream& first) {
  std::string stage;
  int area = 0;
  if (!(first >> stage >> area) || !valid_area(area)) return std::nullopt;
  if (stage != "packing" && stage != "publishing") return std::nullopt;
  return PackStep{stage == "packing" ? PackStage::packing : PackStage::publishing,
                  AreaNumber{area}};
}

}  // namespace

std::string move_journal_text(const MoveJournal& journal) {
  const std::string body = std::holds_alternative<FileMove>(journal)
                               ? file_move_text(std::get<FileMove>(journal))
                               : pack_step_text(std::get<PackStep>(journal));
  return std::string(HEADER) + '\n' + body + "end\n";
}

std::optional<MoveJournal> parse_move_journal(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || line != HEADER || !std::getline(in, line)) return std::nullopt;
  std::istringstream first(line);
  std::string keyword;
  first >> keyword;
  std::optional<MoveJournal> journal;
  if (keyword == "move") journal = parse_file_move(first, in);
  if (keyword == "pack") journal = parse_pack_step(first);
  if (!journal || !std::getline(in, line) || line != "end") return std::nullopt;
  return journal;
}

void write_move_journal(TovaskState& state, const MoveJournal& journal) {
  write_journal_file(state.files(), state.system_file(MOVE_JOURNAL_NAME),
                     state.system_file(MOVE_JOURNAL_WORK_NAME), move_journal_text(journal));
}

std::optional<MoveJournal> read_move_journal(TovaskState& state) {
  // A work file is a version that was never published: a crash cut it short.
  const std::string work = state.system_file(MOVE_JOURNAL_WORK_NAME);
  const DosCode removed = state.files().remove(work);
  if (removed != DOS_FILE_NOT_FOUND) check(removed, "erase " + work);
  const std::string path = state.system_file(MOVE_JOURNAL_NAME);
  const auto text = read_journal_file(state.files(), path);
  if (!text) return std::nullopt;
  auto journal = parse_move_journal(*text);
  if (!journal) throw RunTimeError{DOS_READ_PAST_END, "read " + path};
  return journal;
}

void remove_move_journal(TovaskState& state) {
  remove_journal_file(state.files(), state.system_file(MOVE_JOURNAL_NAME), state.system_path);
}

}  // namespace qx::tovask
