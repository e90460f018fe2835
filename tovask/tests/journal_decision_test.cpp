// /CHECK and /FIX --dry-run say what the next start will do with tovask's
// journal (finish it, undo it or refuse it) in the start's own words, reading
// alone; the start then does exactly that and says that line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tovask/moves/move_records.h"
#include "tovask/moves/recovery.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tests/move_scenarios.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;

// Leaves a journal and a matching disk state in a fresh BBS, then compares what is announced with
// what happens. For each entry of CASES, decide_on_journal, /CHECK and /FIX --dry-run must agree
// on the outcome without changing the tree, and finish_interrupted_job must then give the same
// line and carry it out. The second test holds the working files of one area fixed and varies the
// journal beside them. The helpers build the states a run can stop in: records captured, a file
// renamed, working files partly or fully written.
const std::string JOURNAL_LINE = "Base  C:\\QX\\Files.MVJ  ";

// Area 1's files with these record numbers on their way to area 2, as the run
// journals them before the first leaves.
std::vector<FileMove> journalled_moves(MoveBbs& bbs, const std::vector<int>& records) {
  // Records are captured while the files are still in area 1, so this has to come before
  // rename_to_downloads.
  std::vector<FileMove> moves;
  for (const int record : records) moves.push_back(upload_move(record));
  EXPECT_TRUE(capture_move_records(bbs.state->bbs, moves).done());
  return moves;
}

// Moves the file and leaves both databases alone, which is the state of a run stopped between the
// rename and the record updates.
void rename_to_downloads(MoveBbs& bbs, const std::string& name) {
  fs::rename(bbs.host("C:\\FILES\\UP\\" + name), bbs.host("C:\\FILES\\DL\\" + name));
}

// The records are all zero bytes, so a case can test how many arrive but not what they hold.
// Unequal counts stand for a pack stopped partway through its copying.
void write_work_files(MoveBbs& bbs, int area, size_t hdr_records, size_t idx_records) {
  bbs.bbs.write(pack_work_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::hdr, AreaNumber{area}),
                Bytes(hdr_records * HDR_RECORD_SIZE, 0));
  bbs.bbs.write(pack_work_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::idx, AreaNumber{area}),
                Bytes(idx_records * IDX_RECORD_SIZE, 0));
}

struct JournalCase {
  const char* what;
  std::function<void(MoveBbs&)> leave;  // the journal and the disk as a run left them
  JournalDecision::Action action;
  std::string check_words;  // /CHECK's words for the journal
  std::string start_line;   // the line the start says
  // Null for a refused journal: the test then compares the whole tree instead and does not call
  // it.
  std::function<void(MoveBbs&)> after;  // what the start did
};

std::string quoted(const std::string& line) {
  return " (\"" + line + "\")";
}

const std::string FINISHES = "journal of an interrupted tovask move or pack: tovask's next start finishes it";
const std::string UNDOES = "journal of an interrupted tovask move or pack: tovask's next start undoes it";
const std::string REFUSES = ": tovask's next start refuses it and changes nothing";

// The entries copy FINISHES, UNDOES and REFUSES while this array is initialised. Within one file
// that happens in order of definition, so those strings must stay above it.
const JournalCase CASES[] = {
    {"a move whose file reached the target",
     [](MoveBbs& bbs) {
       write_move_journal(bbs.state->bbs, journalled_moves(bbs, {1}).front());
       rename_to_downloads(bbs, "FILE1.ZIP");
     },
     JournalDecision::finish, FINISHES, "A Move Was Completed: FILE1.ZIP Is Now In Area 2",
     [](MoveBbs& bbs) {
       EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).back().file_name(), "FILE1.ZIP");
       // The moved file's old record stays in area 1 with the deleted flag set. Record numbers
       // start at 1, so record 1 is at(0).
       EXPECT_NE(bbs.bbs.read_hdr(UPLOADS).at(0).flags() & FILE_DELETED, 0);
     }},
    {"a move whose file is still in the source",
     [](MoveBbs& bbs) { write_move_journal(bbs.state->bbs, journalled_moves(bbs, {1}).front()); },
     JournalDecision::undo, UNDOES, "A Move Was Undone: FILE1.ZIP Stays In Area 1",
     [](MoveBbs& bbs) {
       EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
       // Comparing the whole HDR shows that undoing left no deleted flag or other trace in the
       // source records.
       EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), qx::testing::make_database(upload_files()).hdr);
     }},
    {"a move being given back, its file still in the target",
     [](MoveBbs& bbs) {
       FileMove move = journalled_moves(bbs, {1}).front();
       // The disk is the same as in the first case, with the file in the target; the returning
       // stage alone turns finishing into undoing, so the file is brought back.
       move.stage = MoveStage::returning;
       write_move_journal(bbs.state->bbs, move);
       rename_to_downloads(bbs, "FILE1.ZIP");
     },
     JournalDecision::undo, UNDOES, "A Move Was Undone: FILE1.ZIP Stays In Area 1",
     [](MoveBbs& bbs) {
       EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
       EXPECT_FALSE(bbs.exists("C:\\FILES\\DL\\FILE1.ZIP"));
     }},
    {"a batch, one file moved and one not",
     [](MoveBbs& bbs) {
       // Each file is settled by where it lies. One that reached the target is enough to make the
       // decision finish, and the line names the moved file before the one that stays.
       write_move_journal(bbs.state->bbs, MoveBatch{journalled_moves(bbs, {1, 3})});
       rename_to_downloads(bbs, "FILE3.ZIP");
     },
     JournalDecision::finish, FINISHES,
     "A Move Was Completed: FILE3.ZIP Is Now In Area 2, FILE1.ZIP Stays In Area 1",
     [](MoveBbs& bbs) {
       EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).back().file_name(), "FILE3.ZIP");
       EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
     }},
    {"a pack being published",
     [](MoveBbs& bbs) {
       // The journal says 7 of 10 records are kept and the working files hold 7, so the pack can
       // be completed and area 2 shrinks from 10 records to 7.
       write_work_files(bbs, DOWNLOADS, 7, 7);
       write_move_journal(bbs.state->bbs, PackStep{PackStage::publishing, AreaNumber{DOWNLOADS}, 10, 10, 7});
     },
     JournalDecision::finish, FINISHES, "A Pack Was Completed: Area 2 Is Packed",
     [](MoveBbs& bbs) { EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).size(), 7u); }},
    {"a pack cut short while packing",
     [](MoveBbs& bbs) {
       // Only 3 HDR and 2 IDX records were copied, so the working files cannot replace the
       // database; they are dropped and the 10 old records stay.
       write_work_files(bbs, DOWNLOADS, 3, 2);
       write_move_journal(bbs.state->bbs, PackStep{PackStage::packing, AreaNumber{DOWNLOADS}, 10, 10, 0});
     },
     JournalDecision::undo, UNDOES, "A Pack Was Undone: The Database Of Area 2 Is As It Was",
     [](MoveBbs& bbs) {
       EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).size(), 10u);
       EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\HDR\\FDB2.$$$"));
     }},
    {"a pack cut short while the BBS uploaded",
     [](MoveBbs& bbs) {
       write_work_files(bbs, DOWNLOADS, 3, 2);
       // The journal knows 9 records and the database has 10. One record more is taken as an
       // upload made since, so this is undone rather than refused as stale.
       write_move_journal(bbs.state->bbs, PackStep{PackStage::packing, AreaNumber{DOWNLOADS}, 9, 9, 0});
     },
     JournalDecision::undo, UNDOES,
     "A Pack Was Undone: The Database Of Area 2 Is As It Was, With What The BBS Added Since",
     [](MoveBbs& bbs) { EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).size(), 10u); }},
    {"a move from an older backup",
     [](MoveBbs& bbs) {
       FileMove move = journalled_moves(bbs, {1}).front();
       // Now the journal expects 3 more records in area 2 than the database has. A database that
       // shrank cannot be explained by uploads, so the journal is stale.
       move.target_hdr_records += 3;
       move.target_idx_records += 3;
       write_move_journal(bbs.state->bbs, move);
     },
     JournalDecision::refuse,
     "a stale tovask journal (it does not match the database)" + REFUSES,
     "Files.MVJ Is Stale, It Does Not Match The Database: Nothing Was Changed.", nullptr},
    {"a journal cut short",
     [](MoveBbs& bbs) {
       const std::string text = move_journal_text(journalled_moves(bbs, {1}).front());
       bbs.bbs.write("C:\\QX\\Files.MVJ", qx::testing::to_bytes(text.substr(0, text.size() / 2)));
     },
     JournalDecision::refuse, "a damaged tovask journal (cut or altered)" + REFUSES,
     "Files.MVJ Is Damaged: Nothing Was Changed And The Journal Is Left In Place.", nullptr},
};

std::string journal_line_of(const ScriptRun& run, const std::string& prefix) {
  for (const std::string& line : run.lines()) {
    if (line.starts_with(prefix)) return line;
  }
  // Returned instead of an empty string so that a failed comparison names the prefix that was
  // looked for.
  return "(no line starts with " + prefix + ")";
}

TEST(JournalDecision, CheckAndFixSayWhatTheStartThenDoes) {
  for (const JournalCase& c : CASES) {
    SCOPED_TRACE(c.what);
    MoveBbs bbs;
    c.leave(bbs);
    // The journal was written behind the running state's back; a restart gives the jobs the state
    // a new start would have.
    bbs.restart();
    const auto tree = tree_snapshot(bbs);

    const JournalDecision decision = decide_on_journal(bbs.state->bbs);
    EXPECT_EQ(decision.action, c.action);
    EXPECT_EQ(decision.line, c.start_line);
    const bool refused = c.action == JournalDecision::refuse;
    // The start's line is quoted inside the finding, so any change of wording in one place and not
    // the other fails here.
    const std::string finding =
        JOURNAL_LINE + c.check_words + quoted(c.start_line) + (refused ? "; see the README" : "");
    const ScriptRun check = run_script(*bbs.process, {"/CHECK"});
    EXPECT_EQ(journal_line_of(check, JOURNAL_LINE), finding) << check.out;
    // Exit code 1 holds for journals the start can settle too, as an unfinished job is a finding
    // either way.
    EXPECT_EQ(check.exit_code, 1);
    // A journal the start acts on is the plan's first repair; one it refuses
    // is left to the sysop, and holds back every repair.
    const ScriptRun fix = run_script(*bbs.process, {"/FIX", "--dry-run"});
    const std::string action = c.action == JournalDecision::undo ? "undo it as the next start would"
                                                                 : "finish it as the next start would";
    // A refused journal is printed without a number, since it is no step of the plan; otherwise it
    // must be step 1.
    EXPECT_EQ(journal_line_of(fix, refused ? "  " + JOURNAL_LINE : "  1. "),
              refused ? "  " + finding : "  1. " + finding + ": " + action)
        << fix.out;
    // Must come before the recovery below, which is allowed to write.
    EXPECT_TRUE(tree_snapshot(bbs) == tree);

    bbs.restart();
    const JobRecovery recovery = finish_interrupted_job(bbs.state->bbs);
    EXPECT_EQ(recovery.line, c.start_line);
    EXPECT_EQ(recovery.outcome, refused ? JobRecovery::refused : JobRecovery::finished);
    // A journal that was acted on is removed; a refused one remains, so the next start meets it
    // again.
    EXPECT_EQ(bbs.exists("C:\\QX\\Files.MVJ"), refused);
    if (refused) {
      EXPECT_TRUE(tree_snapshot(bbs) == tree);
    } else {
      c.after(bbs);
    }
  }
}

// A pack's working files are said to go the way of the pack's journal, or to
// wait while the start refuses it.
TEST(JournalDecision, APacksWorkingFilesGoTheWayOfItsJournal) {
  const std::string work = "Area 2  C:\\QX\\FDB\\HDR\\FDB2.$$$  working file of an interrupted pack: ";
  struct WorkCase {
    const char* what;
    PackStep step;
    std::string words;
  };
  // Area 2 has 10 records. The journal for area 1 has no say over area 2's working files, so a
  // later pack replaces them; the one claiming 12 records is stale, so the files have to wait with
  // it.
  const WorkCase cases[] = {
      {"publishing", {PackStage::publishing, AreaNumber{DOWNLOADS}, 10, 10, 7},
       "tovask's next start finishes the pack"},
      {"packing", {PackStage::packing, AreaNumber{DOWNLOADS}, 10, 10, 0},
       "tovask's next start undoes the pack"},
      {"the pack of another area", {PackStage::packing, AreaNumber{UPLOADS}, 4, 4, 0},
       "the next pack of the area replaces it"},
      {"a stale pack", {PackStage::packing, AreaNumber{DOWNLOADS}, 12, 12, 0},
       "left while tovask's next start refuses its journal"},
  };
  for (const WorkCase& c : cases) {
    SCOPED_TRACE(c.what);
    MoveBbs bbs;
    write_work_files(bbs, DOWNLOADS, 7, 7);
    write_move_journal(bbs.state->bbs, c.step);
    bbs.restart();
    const ScriptRun check = run_script(*bbs.process, {"/CHECK"});
    EXPECT_TRUE(check.has_line(work + c.words)) << check.out;
  }
}

}  // namespace
}  // namespace qx::tovask::testing
