// A BBS for pallidor's tests: areas by name, each with its three database files
// holding a text that names the area and the kind, so a test can tell whose file
// is under which number; and running the program with a scripted console.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/database_names.h"
#include "pallidor/pallidor_state.h"
#include "tests/support/scripted_console.h"
#include "tests/support/bbs_fixture.h"

namespace qx::pallidor::testing {

using qx::testing::BbsFixture;

class PallidorBbs {
 public:
  explicit PallidorBbs(const FaultPlan& faults = {}) : bbs(faults) {}

  // FILES.QX with these names (an empty name is an unused area) and, for every
  // named area, its three database files.
  void write_areas(const std::vector<std::string>& names);
  // The three database files of `number`, each holding owner_text(kind, owner).
  void write_database_files(int number, std::string_view owner);
  static std::string owner_text(DatabaseKind kind, std::string_view owner);

  // The text of a database file under a number (extension empty: the kind's
  // own), or "(none)" when it does not exist.
  std::string database_text(DatabaseKind kind, int number, std::string_view extension = {}) const;
  // The names of FILES.QX in order ("" for an unused or blank record).
  std::vector<std::string> area_names() const;
  bool exists(std::string_view dos_path) const { return bbs.exists(dos_path); }

  int run(ScriptedConsole& console);

  BbsFixture bbs;
};

// The keys that put the list's bar on `position`: Home, then Down.
std::vector<ScriptItem> bar_to(int position);

// "Area 1" ... "Area count".
std::vector<std::string> numbered_names(int count);

// The three kinds, for loops in the tests.
inline constexpr DatabaseKind ALL_KINDS[] = {DatabaseKind::hdr, DatabaseKind::idx,
                                             DatabaseKind::txt};

}  // namespace qx::pallidor::testing
