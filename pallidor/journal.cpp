// The journal's lines in the one journal text form (common/journal_text.h):
//
//   pallidor journal 3
//   phase renaming
//   areas 5             the records FILES.QX had when the run read it
//   delete 7 TIH        old number, then the kinds set aside (T, I, H; - none)
//   order 1 5 2 3 4     the old number at each position from 1 (0 = blank)
//   move 5 2 IHT        old number, new number, the kinds moved
//   end <checksum>
//
// Every number is one of an area list of at most MAX_AREAS areas; whether the
// numbers are areas of this BBS is for journal_checks.h to say.
#include "pallidor/journal.h"

#include <array>

#include "common/journal_file.h"
#include "common/journal_text.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor {
namespace {

constexpr std::array<std::string_view, 4> PHASE_NAMES = {"editing", "moving", "renaming",
                                                         "publishing"};

std::string kind_letters(const std::vector<DatabaseKind>& kinds) {
  std::string letters;
  for (DatabaseKind kind : kinds) letters += kind_text(kind).front();
  return letters.empty() ? "-" : letters;
}

std::optional<std::vector<DatabaseKind>> parse_kinds(const std::string& letters) {
  std::vector<DatabaseKind> kinds;
  if (letters == "-") return kinds;
  for (char letter : letters) {
    if (letter == 'H')
      kinds.push_back(DatabaseKind::hdr);
    else if (letter == 'I')
      kinds.push_back(DatabaseKind::idx);
    else if (letter == 'T')
      kinds.push_back(DatabaseKind::txt);
    else
      return std::nullopt;
  }
  return kinds;
}

std::optional<JournalPhase> parse_phase(const std::string& name) {
  for (size_t i = 0; i < PHASE_NAMES.size(); ++i) {
    if (PHASE_NAMES[i] == name) return static_cast<JournalPhase>(i);
  }
  return std::nullopt;
}

// An old number (0 = blank) or a position of the area list.
std::optional<int> parse_number(std::string_view field) {
  const auto number = journal_number(field);
  if (!number || *number > MAX_AREAS) return std::nullopt;
  return static_cast<int>(*number);
}

// One line; false when it is malformed.
bool parse_item(const JournalLine& line, Journal& journal) {
  const std::vector<std::string>& fields = line.fields;
  if (line.keyword == "phase") {
    const auto phase = fields.size() == 1 ? parse_phase(fields[0]) : std::nullopt;
    if (!phase) return false;
    journal.phase = *phase;
    return true;
  }
  if (line.keyword == "areas") {
    const auto records = fields.size() == 1 ? journal_number(fields[0]) : std::nullopt;
    if (!records) return false;
    journal.area_records = *records;
    return true;
  }
  if (line.keyword == "order") {
    for (const std::string& field : fields) {
      const auto number = parse_number(field);
      if (!number) return false;
      journal.order.push_back(static_cast<AreaNumber>(*number));
    }
    return true;
  }
  if (line.keyword == "delete" && fields.size() == 2) {
    const auto number = parse_number(fields[0]);
    const auto kinds = parse_kinds(fields[1]);
    if (!number || !kinds) return false;
    journal.deletions.push_back({static_cast<AreaNumber>(*number), *kinds});
    return true;
  }
  if (line.keyword == "move" && fields.size() == 3) {
    const auto number = parse_number(fields[0]);
    const auto position = parse_number(fields[1]);
    const auto kinds = parse_kinds(fields[2]);
    if (!number || !position || *position < 1 || !kinds) return false;
    journal.moves.push_back({static_cast<AreaNumber>(*number), *position, *kinds});
    return true;
  }
  return false;
}

// Every move names an area and a position of the order.
bool is_consistent(const Journal& journal) {
  for (const AreaMove& move : journal.moves) {
    if (move.from == AreaNumber::none ||
        move.to_position > static_cast<int>(journal.order.size())) {
      return false;
    }
  }
  return true;
}

}  // namespace

Journal editing_journal(uint64_t area_records, const std::vector<Deletion>& deletions) {
  Journal journal;
  journal.area_records = area_records;
  journal.deletions = deletions;
  return journal;
}

std::string journal_text(const Journal& journal) {
  std::vector<JournalLine> lines = {
      {"phase", {std::string(PHASE_NAMES[static_cast<size_t>(journal.phase)])}},
      {"areas", {std::to_string(journal.area_records)}}};
  for (const Deletion& deletion : journal.deletions) {
    lines.push_back(
        {"delete", {std::to_string(value_of(deletion.number)), kind_letters(deletion.kinds)}});
  }
  JournalLine order{"order", {}};
  for (AreaNumber number : journal.order) order.fields.push_back(std::to_string(value_of(number)));
  lines.push_back(std::move(order));
  for (const AreaMove& move : journal.moves) {
    lines.push_back({"move",
                     {std::to_string(value_of(move.from)), std::to_string(move.to_position),
                      kind_letters(move.kinds)}});
  }
  return qx::journal_text(AREA_LIST_JOURNAL_KIND, lines);
}

std::optional<Journal> parse_journal(std::string_view text) {
  const auto lines = journal_lines(AREA_LIST_JOURNAL_KIND, text);
  if (!lines) return std::nullopt;
  Journal journal;
  for (const JournalLine& line : *lines) {
    if (!parse_item(line, journal)) return std::nullopt;
  }
  return is_consistent(journal) ? std::optional(journal) : std::nullopt;
}

void write_journal(FileSystem& files, const Journal& journal) {
  write_journal_file(files, AREA_LIST_JOURNAL_NAME, AREA_LIST_JOURNAL_WORK_NAME,
                     journal_text(journal));
}

uint64_t largest_journal_bytes() {
  static const uint64_t largest = [] {
    // Every area deleted with all its kinds, ordered and moved, in the
    // longest numbers.
    const std::vector<DatabaseKind> kinds = {DatabaseKind::hdr, DatabaseKind::idx, DatabaseKind::txt};
    Journal journal{JournalPhase::publishing, UINT64_MAX, {}, {}, {}};
    for (int area = 1; area <= MAX_AREAS; ++area) {
      journal.deletions.push_back({AreaNumber{MAX_AREAS}, kinds});
      journal.order.push_back(AreaNumber{MAX_AREAS});
      journal.moves.push_back({AreaNumber{MAX_AREAS}, MAX_AREAS, kinds});
    }
    return static_cast<uint64_t>(journal_text(journal).size());
  }();
  return largest;
}

FoundJournal<Journal> read_journal(FileSystem& files) {
  const JournalText text = read_journal_file(files, AREA_LIST_JOURNAL_NAME, largest_journal_bytes());
  if (text.found != JournalFound::whole) return {text.found, {}};
  auto journal = parse_journal(text.text);
  if (!journal) return {JournalFound::damaged, {}};
  return {JournalFound::whole, std::move(*journal)};
}

void remove_journal(FileSystem& files) {
  remove_journal_file(files, AREA_LIST_JOURNAL_NAME, files.current_directory());
}

}  // namespace qx::pallidor
