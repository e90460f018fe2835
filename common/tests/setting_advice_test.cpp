// The line under a run-time stop that names the setting to change: QX, a drive
// QX_DRIVES lacks, the current directory of merrith and pallidor; and none
// where the settings are right and the BBS's own files are the cause.
#include <gtest/gtest.h>

#include <optional>

#include "common/setting_advice.h"
#include "tests/support/bbs_fixture.h"

namespace qx {
namespace {

using testing::BbsFixture;

TEST(SettingAdvice, NamesTheSettingThatExplainsTheStop) {
  BbsFixture bbs;
  const std::string drives = bbs.files.drives().text();
  const std::string no_qx =
      "QX is not set: set it to the Quorvex system directory, the one that holds CONFIG.QX "
      "(for example QX='C:\\QX').";
  const std::string drive_q = "Drive Q: is not in QX_DRIVES (now \"" + drives +
                              "\"): add it, as in QX_DRIVES=\"" + drives + ";Q=/path/of/drive/q\".";
  struct Case {
    std::string qx;
    DosCode code;
    std::string where;
    std::optional<std::string> advice;
  };
  const Case cases[] = {
      {"", DOS_PATH_NOT_FOUND, "open \\CONFIG.QX", no_qx},
      {"", DOS_FILE_NOT_FOUND, "open \\CONFIG.QX", no_qx},
      {"C:\\BBS",
       DOS_FILE_NOT_FOUND, "open C:\\BBS\\CONFIG.QX",
       "QX is \"C:\\BBS\" (" + bbs.host("C:\\BBS") +
           "), which holds no CONFIG.QX: set QX to the Quorvex system directory."},
      {"Q:\\QX", DOS_PATH_NOT_FOUND, "open Q:\\QX\\CONFIG.QX", drive_q},
      {"C:\\QX", DOS_PATH_NOT_FOUND, "read Q:\\FILES\\A.ZIP", drive_q},
      {"C:\\QX",
       DOS_FILE_NOT_FOUND, "open Files.QX",
       "merrith works on the Files.QX of the current directory (" +
           bbs.files.current_directory() +
           "), which has none: cd to the Quorvex system directory and start it again."},
      // The settings are right: the BBS's own files are the cause.
      {"C:\\QX", DOS_FILE_NOT_FOUND, "read C:\\QX\\Files.QX", std::nullopt},
      {"C:\\QX", DOS_ACCESS_DENIED, "open C:\\QX\\CONFIG.QX", std::nullopt},
      {"C:\\QX", DOS_ACCESS_DENIED, "open Files.QX", std::nullopt},
      {"C:\\QX", DOS_DISK_WRITE_ERROR, "write C:\\QX\\FDB\\HDR\\FDB1.HDR", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    bbs.process.environment["QX"] = c.qx;
    bbs.process.environment["QX_DRIVES"] = drives;
    EXPECT_EQ(setting_advice(RunTimeError{c.code, c.where}, bbs.process, "merrith"), c.advice);
  }
  // Without QX_DRIVES at all the advice says so.
  bbs.process.environment.erase("QX_DRIVES");
  EXPECT_EQ(setting_advice({DOS_PATH_NOT_FOUND, "open Q:\\QX\\CONFIG.QX"}, bbs.process, "tovask"),
            "Drive Q: is not in QX_DRIVES (not set): add it, as in QX_DRIVES=\"Q=/path/of/drive/q\".");
}

TEST(SettingAdvice, TheReportIsTheRunTimeErrorLineWithTheAdviceUnderIt) {
  BbsFixture bbs;
  bbs.process.environment["QX"] = "";
  EXPECT_EQ(stop_report({DOS_PATH_NOT_FOUND, "open \\CONFIG.QX"}, bbs.process, "tovask"),
            "Runtime error 3 at open \\CONFIG.QX\nQX is not set: set it to the Quorvex system "
            "directory, the one that holds CONFIG.QX (for example QX='C:\\QX').");
  EXPECT_EQ(stop_report({DOS_DISK_WRITE_ERROR, "write C:\\QX\\Files.QX"}, bbs.process, "tovask"),
            "Runtime error 101 at write C:\\QX\\Files.QX");
}

}  // namespace
}  // namespace qx
