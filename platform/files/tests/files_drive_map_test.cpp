// The drive map from QX_DRIVES and the fault plan from QX_FAULT: what each text
// means, and that texts which mean nothing are refused or passed over.
#include <gtest/gtest.h>

#include "platform/files/drive_map.h"
#include "platform/files/fault_plan.h"

namespace qx {
namespace {

// Entries that name no drive are passed over without spoiling their neighbours: the empty one
// between two semicolons, "junk" without an equals sign, and "1=/x", whose key is no letter. "F="
// leaves F with an empty root, just like G, which the text never names, so an empty root means
// that the drive is not mapped.
TEST(DriveMapTest, ParsesLettersInEitherCaseAndLaterEntriesWin) {
  const DriveMap map = DriveMap::parse("c=/srv/bbs/c;D=/mnt/cdrom/;;junk;1=/x;E=/a;e=/b;F=");
  EXPECT_EQ(map.root('C'), "/srv/bbs/c");
  EXPECT_EQ(map.root('c'), "/srv/bbs/c");
  EXPECT_EQ(map.root('D'), "/mnt/cdrom");  // a trailing slash does not matter
  EXPECT_EQ(map.root('E'), "/b");
  EXPECT_EQ(map.root('F'), "");
  EXPECT_EQ(map.root('G'), "");
  EXPECT_EQ(map.root('1'), "");
  // The root directory keeps its slash, since dropping it would leave the empty text of an
  // unmapped drive.
  EXPECT_EQ(DriveMap::parse("R=/").root('R'), "/");
  EXPECT_EQ(map.text(), "C=/srv/bbs/c;D=/mnt/cdrom;E=/b");
  // The written form reads back to the same map, with F gone and E only in its last value.
  EXPECT_EQ(DriveMap::parse(map.text()).text(), map.text());
  EXPECT_EQ(DriveMap().text(), "");
}

// Roots may lie inside each other: /srv/d/QX is below both /srv and /srv/d, and the longer root D
// wins.
TEST(DriveMapTest, CurrentDriveIsTheDeepestRootHoldingTheDirectory) {
  const DriveMap map = DriveMap::parse("C=/srv;D=/srv/d;E=/srv/e2");
  struct Case {
    const char* directory;
    char drive;
  } cases[] = {
      {"/srv", 'C'},      {"/srv/x/y", 'C'},  {"/srv/d", 'D'},
      {"/srv/d/QX", 'D'}, {"/srv/dd", 'C'},  // a prefix of a name is not a parent directory
      {"/srv/e", 'C'},    {"/srv/e2/a", 'E'}, {"/home", 'C'},  // no drive holds it: C
  };
  for (const Case& c : cases) EXPECT_EQ(map.drive_of(c.directory), c.drive) << c.directory;
  EXPECT_TRUE(map.holds('D', "/srv/d/QX"));
  EXPECT_FALSE(map.holds('D', "/srv"));
  EXPECT_FALSE(map.holds('Z', "/srv"));
  EXPECT_EQ(DriveMap::parse("R=/").drive_of("/anything"), 'R');
}

TEST(FaultPlanTest, ReadsEveryFormAndRefusesTheRest) {
  struct Form {
    const char* text;
    FaultPlan::Mode mode;
    uint64_t at;
    int code;
  };
  const Form forms[] = {
      {"7:5", FaultPlan::Mode::fail_once, 7, 5},
      {"12+:101", FaultPlan::Mode::fail_from, 12, 101},
      {"3:crash", FaultPlan::Mode::crash, 3, 0},
      {"9:powercut", FaultPlan::Mode::power_cut, 9, 0},
      {"4:full", FaultPlan::Mode::disk_full, 4, 0},
  };
  for (const Form& form : forms) {
    const auto plan = FaultPlan::parse(form.text);
    ASSERT_TRUE(plan) << form.text;
    EXPECT_EQ(plan->mode, form.mode) << form.text;
    EXPECT_EQ(plan->at, form.at) << form.text;
    EXPECT_EQ(plan->code, form.code) << form.text;
  }

  // Only the first colon separates, so a count path may hold colons itself.
  const auto count = FaultPlan::parse("count:/tmp/a:b");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->mode, FaultPlan::Mode::count);
  EXPECT_EQ(count->count_path, "/tmp/a:b");

  // Operations count from 1, so "0:5" is refused, and so are the codes 0 and 256. The plus goes
  // with a numeric code only.
  for (const char* bad :
       {"", "5", "0:5", "x:5", "5:", "5:x", "5:0", "5:256", "-1:5", "5+:crash", "5+:powercut",
        "5:power", "5+:full", "5:Full", "count:", "+:5", "5++:5", " 5:5", "5:5 "}) {
    EXPECT_FALSE(FaultPlan::parse(bad)) << "\"" << bad << "\"";
  }
}

}  // namespace
}  // namespace qx
