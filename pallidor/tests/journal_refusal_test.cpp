// A Files.JNL that does not describe the BBS is never acted on: its numbers are
// checked against the FILES.QX it names, and the disk must be one that some
// step of the journal can have left. A start that finds such a journal says so
// in one line, writes nothing and stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "pallidor/journal_checks.h"
#include "pallidor/tests/pallidor_bbs.h"
#include "platform/files/run_time_error.h"
#include "tests/support/outside_sentinel.h"

namespace qx::pallidor::testing {
namespace {

const std::vector<DatabaseKind> EVERY_KIND(std::begin(ALL_KINDS), std::end(ALL_KINDS));

AreaNumber old(int number) {
  return static_cast<AreaNumber>(number);
}

// Area 3 deleted in a run that read five areas.
Journal deleting_three() {
  return editing_journal(5, {{old(3), EVERY_KIND}});
}

// The save of that run: area 5 pasted at 2, the rest following.
Journal saving(JournalPhase phase) {
  Journal journal = deleting_three();
  journal.phase = phase;
  journal.order = {old(1), old(5), old(2), old(4)};
  // Area 4 keeps its number, so it does not move.
  journal.moves = {{old(5), 2, EVERY_KIND}, {old(2), 3, EVERY_KIND}};
  return journal;
}

// What the disk holds at the steps of the run: the deleted area's files set
// aside, the moving areas' files under .TMP, then under their new numbers.
void rename_files(PallidorBbs& bbs, int from, std::string_view from_extension, int to,
                  std::string_view to_extension) {
  for (DatabaseKind kind : ALL_KINDS) {
    ASSERT_EQ(bbs.bbs.files.rename(
                  database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{from}, from_extension),
                  database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{to}, to_extension)),
              DOS_OK);
  }
}
void set_aside_three(PallidorBbs& bbs) {
  rename_files(bbs, 3, {}, 3, DELETED_EXTENSION);
}
void moved_to_tmp(PallidorBbs& bbs) {
  set_aside_three(bbs);
  rename_files(bbs, 5, {}, 5, RENUMBERING_EXTENSION);
  rename_files(bbs, 2, {}, 2, RENUMBERING_EXTENSION);
}
void renumbered(PallidorBbs& bbs) {
  moved_to_tmp(bbs);
  rename_files(bbs, 5, RENUMBERING_EXTENSION, 2, {});
  rename_files(bbs, 2, RENUMBERING_EXTENSION, 3, {});
}
// Every file under its new number, and an area file of `records` records.
std::function<void(PallidorBbs&)> renumbered_with(std::string name, size_t records) {
  return [name, records](PallidorBbs& bbs) {
    renumbered(bbs);
    bbs.bbs.write(name, qx::testing::Bytes(records * AREA_RECORD_SIZE, 0));
  };
}
void remove_files(PallidorBbs& bbs, int number, std::string_view extension) {
  for (DatabaseKind kind : ALL_KINDS) {
    bbs.bbs.remove(database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{number}, extension));
  }
}
// Area 3 set aside, and the files of these areas gone.
std::function<void(PallidorBbs&)> set_aside_three_without(std::vector<int> numbers) {
  return [numbers](PallidorBbs& bbs) {
    set_aside_three(bbs);
    for (int number : numbers) remove_files(bbs, number, {});
  };
}

struct Case {
  const char* what;
  Journal journal;
  std::function<void(PallidorBbs&)> disk;
  JournalFit fit;
};

Journal with(Journal journal, const std::function<void(Journal&)>& change) {
  change(journal);
  return journal;
}

const auto as_written = [](PallidorBbs&) {};

TEST(JournalChecks, OnlyAJournalOfThisBbsFits) {
  const Case cases[] = {
      {"editing, before the first rename", deleting_three(), as_written, JournalFit::fits},
      {"editing, the files set aside", deleting_three(), set_aside_three, JournalFit::fits},
      {"moving, as the plan was written", saving(JournalPhase::moving), set_aside_three,
       JournalFit::fits},
      {"moving, every file under .TMP", saving(JournalPhase::moving), moved_to_tmp,
       JournalFit::fits},
      {"renaming, half way", saving(JournalPhase::renaming),
       [](PallidorBbs& bbs) {
         moved_to_tmp(bbs);
         rename_files(bbs, 5, RENUMBERING_EXTENSION, 2, {});
       },
       JournalFit::fits},
      {"publishing, FILES.QX of the new order", saving(JournalPhase::publishing),
       renumbered_with("Files.QX", 4), JournalFit::fits},
      {"publishing, the old FILES.QX beside Files.NEW", saving(JournalPhase::publishing),
       renumbered_with("Files.NEW", 4), JournalFit::fits},

      {"a deletion past FILES.QX",
       with(deleting_three(), [](Journal& j) { j.deletions[0].number = old(6); }), as_written,
       JournalFit::damaged},
      {"a deletion of no area",
       with(deleting_three(), [](Journal& j) { j.deletions[0].number = AreaNumber::none; }),
       as_written, JournalFit::damaged},
      {"a deletion twice",
       with(deleting_three(), [](Journal& j) { j.deletions.push_back(j.deletions[0]); }),
       as_written, JournalFit::damaged},
      {"a deletion of no file",
       with(deleting_three(), [](Journal& j) { j.deletions[0].kinds.clear(); }), as_written,
       JournalFit::damaged},
      {"a kind twice",
       with(deleting_three(),
            [](Journal& j) { j.deletions[0].kinds.push_back(DatabaseKind::idx); }),
       as_written, JournalFit::damaged},
      {"an editing journal with an order",
       with(deleting_three(), [](Journal& j) { j.order = {old(1)}; }), as_written,
       JournalFit::damaged},
      {"an order number past FILES.QX",
       with(saving(JournalPhase::moving), [](Journal& j) { j.order.push_back(old(6)); }),
       set_aside_three, JournalFit::damaged},
      {"an area at two positions",
       with(saving(JournalPhase::moving), [](Journal& j) { j.order.push_back(old(1)); }),
       set_aside_three, JournalFit::damaged},
      {"the deleted area in the order",
       with(saving(JournalPhase::moving), [](Journal& j) { j.order.push_back(old(3)); }),
       set_aside_three, JournalFit::damaged},
      {"more positions than the list has",
       with(saving(JournalPhase::moving),
            [](Journal& j) { j.order.resize(MAX_AREAS + 1, AreaNumber::none); }),
       set_aside_three, JournalFit::damaged},
      {"a move to a position of another area",
       with(saving(JournalPhase::moving), [](Journal& j) { j.moves[0].to_position = 4; }),
       set_aside_three, JournalFit::damaged},
      {"a move to its own number",
       with(saving(JournalPhase::moving),
            [](Journal& j) {
              j.moves.push_back({old(4), 4, EVERY_KIND});
            }),
       set_aside_three, JournalFit::damaged},
      {"a move of no file",
       with(saving(JournalPhase::moving), [](Journal& j) { j.moves[1].kinds.clear(); }),
       set_aside_three, JournalFit::damaged},
      {"a deletion past the FILES.QX the journal names",
       with(deleting_three(), [](Journal& j) { j.area_records = 2; }), as_written,
       JournalFit::damaged},

      {"an older FILES.QX", with(deleting_three(), [](Journal& j) { j.area_records = 4; }),
       as_written, JournalFit::stale},
      {"FILES.QX grew since", deleting_three(),
       [](PallidorBbs& bbs) { bbs.write_areas(numbered_names(7)); }, JournalFit::stale},
      {"FILES.QX gone before publishing", saving(JournalPhase::renaming),
       [](PallidorBbs& bbs) {
         moved_to_tmp(bbs);
         bbs.bbs.remove("Files.QX");
       },
       JournalFit::stale},
      {"publishing, FILES.QX of neither order", saving(JournalPhase::publishing),
       renumbered_with("Files.QX", 3), JournalFit::stale},
      {"publishing, Files.NEW of neither order", saving(JournalPhase::publishing),
       renumbered_with("Files.NEW", 9), JournalFit::stale},
      {"a deleted area's files gone", deleting_three(),
       [](PallidorBbs& bbs) { remove_files(bbs, 3, {}); }, JournalFit::stale},
      {"moving, a file under neither name", saving(JournalPhase::moving),
       set_aside_three_without({5}), JournalFit::stale},
      {"renaming, a file under no name of the move", saving(JournalPhase::renaming),
       set_aside_three_without({5, 2}), JournalFit::stale},
      {"publishing, a file still under its old number", saving(JournalPhase::publishing),
       set_aside_three_without({2}), JournalFit::stale},
  };
  for (const Case& c : cases) {
    PallidorBbs bbs;
    bbs.write_areas(numbered_names(5));
    c.disk(bbs);
    EXPECT_EQ(check_journal(bbs.bbs.files, BbsFixture::FILE_BASE_PATH, c.journal), c.fit)
        << c.what << '\n'
        << journal_text(c.journal);
  }
}

// The start: one line, the journal and every other file as they were, nothing
// outside the BBS touched, and the run-time stop on the journal.
TEST(JournalRefusal, AStaleOrDamagedJournalIsLeftAndNothingIsWritten) {
  constexpr const char* STALE =
      "Files.JNL Is Stale, It Does Not Match The Database: Nothing Was Changed.";
  constexpr const char* DAMAGED =
      "Files.JNL Is Damaged: Nothing Was Changed And The Journal Is Left In Place.";
  struct Start {
    const char* what;
    std::function<void(PallidorBbs&)> disk;
    Journal journal;
    const char* line;
  };
  const Start starts[] = {
      // Restored from a backup of the days before area 5 was deleted and
      // saved: renaming its files back would give area 5 to a deleted area.
      {"an editing journal of five areas on four",
       [](PallidorBbs& bbs) {
         bbs.write_areas(numbered_names(4));
         bbs.write_database_files(5, "Area 5");
         rename_files(bbs, 5, {}, 5, DELETED_EXTENSION);
       },
       editing_journal(5, {{old(5), EVERY_KIND}}), STALE},
      // A save of five areas into four, on a list that has grown to seven
      // since: finishing it would drop areas 6 and 7 from FILES.QX.
      {"a save of five areas on seven",
       [](PallidorBbs& bbs) { bbs.write_areas(numbered_names(7)); }, saving(JournalPhase::moving),
       STALE},
      {"a deletion of area 900", [](PallidorBbs& bbs) { bbs.write_areas(numbered_names(5)); },
       editing_journal(5, {{old(900), EVERY_KIND}}), DAMAGED},
      {"area 900 of a list of 1000 on five",
       [](PallidorBbs& bbs) { bbs.write_areas(numbered_names(5)); },
       editing_journal(1000, {{old(900), EVERY_KIND}}), STALE},
  };
  for (const Start& start : starts) {
    PallidorBbs bbs;
    const qx::testing::OutsideSentinel outside(bbs.bbs.tree);
    start.disk(bbs);
    write_journal(bbs.bbs.files, start.journal);
    bbs.bbs.write("Files.JNT", qx::testing::to_bytes("work"));
    const auto outside_before = outside.contents();
    const auto before = qx::testing::tree_contents(bbs.bbs.tree.root());
    ScriptedConsole restart({Key::Esc, 'n'});
    try {
      bbs.run(restart);
      ADD_FAILURE() << start.what << ": the start went on";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, DOS_READ_PAST_END) << start.what;
      EXPECT_EQ(error.where, "read Files.JNL") << start.what;
    }
    EXPECT_TRUE(restart.screen().find(start.line)) << start.what << '\n' << restart.screen().dump();
    auto after = qx::testing::tree_contents(bbs.bbs.tree.root());
    after.erase("c/QX/FILES.LCK");
    EXPECT_EQ(qx::testing::changed_paths(before, after), "") << start.what;
    EXPECT_EQ(outside.contents(), outside_before) << start.what;
  }
}

// A 16 GB sparse Files.JNL (a few bytes on disk) is damaged before a byte
// of it is read: the start stops with the damaged journal's line, as the
// scripted console's screen shows, and the area list is as it was.
TEST(JournalRefusal, A16GbSparseJournalIsDamagedWithoutBeingRead) {
  PallidorBbs bbs;
  bbs.write_areas(numbered_names(3));
  const auto areas = bbs.bbs.read("Files.QX");
  bbs.bbs.write("Files.JNL", qx::testing::to_bytes("pallidor journal 3\n"));
  std::filesystem::resize_file(bbs.bbs.host("Files.JNL"), uint64_t{16} << 30);
  ScriptedConsole restart({Key::Esc, 'n'});
  try {
    bbs.run(restart);
    ADD_FAILURE() << "the start went on";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_READ_PAST_END);
    EXPECT_EQ(error.where, "read Files.JNL");
  }
  EXPECT_TRUE(restart.screen().find(
      "Files.JNL Is Damaged: Nothing Was Changed And The Journal Is Left In Place."))
      << restart.screen().dump();
  EXPECT_EQ(bbs.bbs.read("Files.QX"), areas);
  EXPECT_EQ(std::filesystem::file_size(bbs.bbs.host("Files.JNL")), uint64_t{16} << 30);
}

}  // namespace
}  // namespace qx::pallidor::testing
