// The pallidor test BBS.
#include "pallidor/tests/pallidor_bbs.h"

#include "pallidor/pallidor.h"

namespace qx::pallidor::testing {

using qx::testing::AreaDraft;
using qx::testing::to_bytes;

// Home takes the place of the first Down, so there are position - 1 Downs: bar_to(3) gives Home,
// Down, Down. position must be at least 1, because front() needs a non-empty vector.
std::vector<ScriptItem> bar_to(int position) {
  std::vector<ScriptItem> keys(static_cast<size_t>(position), Key::Down);
  keys.front() = Key::Home;
  return keys;
}

std::vector<std::string> numbered_names(int count) {
  std::vector<std::string> names;
  for (int n = 1; n <= count; ++n) names.push_back("Area " + std::to_string(n));
  return names;
}

// Numbers are the index plus one and an unused area still takes one: {"A", "", "C"} gets files
// under 1 and 3 and none under 2. The name itself is the owner written into the files.
void PallidorBbs::write_areas(const std::vector<std::string>& names) {
  std::vector<AreaDraft> drafts;
  for (size_t i = 0; i < names.size(); ++i) {
    drafts.push_back({.name = names[i], .path = "C:\\FILES\\" + std::to_string(i + 1) + "\\"});
    if (!names[i].empty()) write_database_files(static_cast<int>(i + 1), names[i]);
  }
  bbs.write_areas(drafts);
}

std::string PallidorBbs::owner_text(DatabaseKind kind, std::string_view owner) {
  return std::string(kind_text(kind)) + " of " + std::string(owner);
}

// The text depends on kind and owner, not on number, so after a renumbering it still tells which
// area the file came from.
void PallidorBbs::write_database_files(int number, std::string_view owner) {
  for (DatabaseKind kind : ALL_KINDS) {
    bbs.write(database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{number}),
              to_bytes(owner_text(kind, owner)));
  }
}

std::string PallidorBbs::database_text(DatabaseKind kind, int number,
                                       std::string_view extension) const {
  const std::string path = database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{number}, extension);
  if (!bbs.exists(path)) return "(none)";
  const auto bytes = bbs.read(path);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> PallidorBbs::area_names() const {
  std::vector<std::string> names;
  for (const AreaRecord& record : bbs.read_areas()) names.push_back(record.name());
  return names;
}

// The fixture's disk stays between calls, so a second run starts from what the first one left
// there.
int PallidorBbs::run(ScriptedConsole& console) {
  return run_pallidor(console, bbs.process);
}

}  // namespace qx::pallidor::testing
