// The journal's text form, one item a line, ending with "end" so that a cut
// file is never taken for a journal:
//
//   pallidor journal
//   phase renaming
//   delete 7 TIH        old number, then the kinds set aside (T, I, H; - none)
//   order 1 5 2 3 4     the old number at each position from 1 (0 = blank)
//   move 5 2 IHT        old number, new number, the kinds moved
//   end
#include "pallidor/journal.h"

#include <array>
#include <cstdint>
#include <sstream>

#include "common/journal_file.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor {
namespace {

constexpr std::string_view HEADER = "pallidor journal";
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

std::optional<OldNumber> parse_number(std::istream& in) {
  int number = -1;
  if (!(in >> number) || number < 0 || number > INT16_MAX) return std::nullopt;
  return static_cast<OldNumber>(number);
}

// One line after its keyword; false when it is malformed.
bool parse_item(const std::string& keyword, std::istringstream& in, Journal& journal) {
  std::string word;
  if (keyword == "phase") {
    in >> word;
    const auto phase = parse_phase(word);
    if (!phase) return false;
    journal.phase = *phase;
    return true;
  }
  if (keyword == "order") {
    while (in >> std::ws && !in.eof()) {
      const auto number = parse_number(in);
      if (!number) return false;
      journal.order.push_back(*number);
    }
    return true;
  }
  const auto number = parse_number(in);
  if (!number || !(in >> word)) return false;
  if (keyword == "delete") {
    const auto kinds = parse_kinds(word);
    if (!kinds) return false;
    journal.deletions.push_back({*number, *kinds});
    return true;
  }
  if (keyword == "move") {
    int position = 0;
    std::istringstream rest(word);
    std::string letters;
    if (!(rest >> position) || position < 1 || !(in >> letters)) return false;
    const auto kinds = parse_kinds(letters);
    if (!kinds) return false;
    journal.moves.push_back({*number, position, *kinds});
    return true;
  }
  return false;
}

// Every move names an area and a position of the order.
bool is_consistent(const Journal& journal) {
  for (const AreaMove& move : journal.moves) {
    if (move.from == OldNumber::blank ||
        move.to_position > static_cast<int>(journal.order.size())) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string journal_text(const Journal& journal) {
  std::ostringstream out;
  out << HEADER << "\nphase " << PHASE_NAMES[static_cast<size_t>(journal.phase)] << '\n';
  for (const Deletion& deletion : journal.deletions) {
    out << "delete " << value_of(deletion.number) << ' ' << kind_letters(deletion.kinds) << '\n';
  }
  out << "order";
  for (OldNumber number : journal.order) out << ' ' << value_of(number);
  out << '\n';
  for (const AreaMove& move : journal.moves) {
    out << "move " << value_of(move.from) << ' ' << move.to_position << ' '
        << kind_letters(move.kinds) << '\n';
  }
  out << "end\n";
  return out.str();
}

std::optional<Journal> parse_journal(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || line != HEADER) return std::nullopt;
  Journal journal;
  while (std::getline(in, line)) {
    if (line == "end") return is_consistent(journal) ? std::optional(journal) : std::nullopt;
    std::istringstream item(line);
    std::string keyword;
    item >> keyword;
    if (!parse_item(keyword, item, journal)) return std::nullopt;
  }
  return std::nullopt;
}

void write_journal(FileSystem& files, const Journal& journal) {
  write_journal_file(files, AREA_LIST_JOURNAL_NAME, AREA_LIST_JOURNAL_WORK_NAME,
                     journal_text(journal));
}

std::optional<Journal> read_journal(FileSystem& files) {
  const std::optional<std::string> text = read_journal_file(files, AREA_LIST_JOURNAL_NAME);
  if (!text) return std::nullopt;
  auto journal = parse_journal(*text);
  if (!journal) {
    throw RunTimeError{DOS_READ_PAST_END, "read " + std::string(AREA_LIST_JOURNAL_NAME)};
  }
  return journal;
}

void remove_journal(FileSystem& files) {
  remove_journal_file(files, AREA_LIST_JOURNAL_NAME, files.current_directory());
}

}  // namespace qx::pallidor
