// SPDX-License-Identifier: MIT
// What kuvela-tool says about a file it cannot use: the record and the token
// where the program's reader stops, once for a file that is no collection at
// all, and the file a failed load is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_tool.hpp"
#include "support/problem_record.hpp"
#include "support/temp_folder.hpp"

namespace kuvela {
namespace {

using testing::kEmptyRow;
using testing::Lines;
using testing::Record;
using testing::RunTool;

using Args = std::vector<std::string>;

// A complete record with no rows given, so the helper's default rows stand. Tests put it before a
// faulty record to show that the reported number moves on to 2, or cut it short to make the fault.
std::string Good(const std::string& heading = "[a]") { return Record(heading, "note", "hint"); }

TEST(ToolMessages, ARefusedFileNamesTheRecordAndTheToken) {
  std::string full;
  // One record more than the 109 the program holds, so the fault is the start of the last one and
  // not anything inside it.
  for (int i = 0; i < 110; ++i) full += Good();
  struct Case {
    const char* what;
    std::string bytes;
    std::string fault;
  };
  // Three lines, heading, note and hint, come before the rows, so the password file passes until
  // its fourth line is measured as row 1. The bad cell keeps its row at 45 bytes to get past the
  // length check: 000, 000, 00z puts the fault at x = 3. The overlong heading is quoted only in
  // part, and unprintable bytes appear as \x escapes.
  const Case cases[] = {
      {"a password file", "root:x:0:0:root:/root:/bin/bash\nbin:x:1:1\nsys:x:2:2\nabc:x:3\n",
       "record 1, row 1: 'abc:x:3' is 7 bytes, a row needs 45"},
      {"a cell that is no number", Record("[a]", "n", "h", {"00000000z" + kEmptyRow.substr(9)}),
       "record 1, row 1: cell x = 3, '00z', is not a number"},
      {"the second record's last row",
       Good() + Record("[b]", "n", "h",
                       [] {
                         // Fourteen good rows come first, so that the short one is row 15 and the
                         // reader has to get through the whole record before it stops.
                         std::vector<std::string> rows(14, kEmptyRow);
                         rows.push_back("0");
                         return rows;
                       }()),
       "record 2, row 15: '0' is 1 bytes, a row needs 45"},
      {"a token too long", Good() + std::string(60, 'a') + "\r\n",
       "record 2, heading: 'aaaaaaaaaaaaaaaa'... is more than 51 bytes"},
      {"bytes that are no text", "h\nn\nt\n\x01\x80z\n",
       "record 1, row 1: '\\x01\\x80z' is 3 bytes, a row needs 45"},
      {"a record cut off", Good() + "[b]\r\nnote2\r\n",
       "the file ends in record 2, before its hint"},
      {"a 110th record", full, "record 110 begins, but the program holds 109"},
  };
  const testing::TempFolder folder("kuvela-messages");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteBytes(folder.path() / "p.PZL", c.bytes);
    // Both commands must refuse the file with the same words after their own name, which is
    // args[0]. Nothing may reach standard output, so a caller that reads it never takes a refused
    // file for a result.
    for (const Args& args : {Args{"solve", "p.PZL"}, Args{"show", "p.PZL", "1"}}) {
      const auto run = RunTool(args, "", folder.path());
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "kuvela-tool " + args[0] +
                             ": p.PZL: the program would refuse it: " + c.fault + "\n");
    }
  }
}

TEST(ToolMessages, CheckSaysOnceThatAFileIsNoCollection) {
  const testing::TempFolder folder("kuvela-messages");
  std::string passwd;
  // Forty lines could give many findings, but one is expected. user0, user1 and user2 pass as
  // heading, note and hint, so user3 is row 1: 5 bytes of name and 27 of the rest make the 32
  // reported.
  for (int i = 0; i < 40; ++i)
    passwd += "user" + std::to_string(i) + ":x:1000:1000::/home:/bin/sh\n";
  testing::WriteBytes(folder.path() / "passwd", passwd);
  auto run = RunTool({"check", "passwd"}, "", folder.path());
  // For check, an unusable file is a finding: it goes to standard output with exit status 1, where
  // solve and show write to standard error and exit with 2.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "0: passwd is not a problem collection (record 1, row 1: "
            "'user3:x:1000:1000::/home:/bin/sh' is 32 bytes, a row needs 45)\n");
  EXPECT_EQ(run.err, "");
  // A collection with a slip still gets its findings one by one.
  testing::WriteBytes(folder.path() / "slip.PZL", Good() + Good("[b]").substr(0, 40));
  run = RunTool({"check", "slip.PZL"}, "", folder.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.find("not a problem collection"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2: the last record breaks off"), std::string::npos) << run.out;
}

TEST(ToolMessages, AFailedLoadSaysWhichFileAndWhy) {
  struct Case {
    const char* what;
    std::string problems;  // empty: no problem file
    std::string progress;  // empty: no progress file
    std::string out;       // the first line of standard output, as ever
    std::string err;
  };
  // A progress file needs a first line and one mark per problem. Two lines of dashes therefore
  // serve the good load of one problem but fall short for two, and the message names how many
  // problems were expected.
  const Case cases[] = {
      {"an empty folder", "", "", "status 1 count 0 current 1 sound on",
       "kuvela-tool load: kuvela31.PZL: No such file or directory\n"},
      {"no progress file", Good(), "", "status 2 count 1 current 1 sound on",
       "kuvela-tool load: kuvela31.DAT: No such file or directory\n"},
      {"a broken record", Good() + "[b]\r\nnote2\r\n", "--------\r\n",
       "status 2 count 0 current 1 sound on",
       "kuvela-tool load: kuvela31.PZL: the program would refuse it: the file ends in record 2, "
       "before its hint\n"},
      {"a progress file short of a mark", Good() + Good(), "--------\r\n--------\r\n",
       "status 2 count 2 current 1 sound on",
       "kuvela-tool load: kuvela31.DAT: cannot be read as the progress file of 2 problem(s)\n"},
      {"a good load", Good(), "--------\r\n--------\r\n", "status 0 count 1 current 1 sound on",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so a file written for one case cannot stand in for the one the
    // next case leaves out.
    const testing::TempFolder folder("kuvela-messages");
    if (!c.problems.empty()) testing::WriteBytes(folder.path() / "kuvela31.PZL", c.problems);
    if (!c.progress.empty()) testing::WriteBytes(folder.path() / "kuvela31.DAT", c.progress);
    const auto run = RunTool({"load"}, "", folder.path());
    // The exit status is 1 for any failed load, while the status on the first output line tells
    // the kinds apart: 1 without a problem file, 2 for the other failures here. That line is
    // printed even when the load fails.
    EXPECT_EQ(run.status, c.err.empty() ? 0 : 1);
    ASSERT_FALSE(Lines(run.out).empty());
    EXPECT_EQ(Lines(run.out)[0], c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace kuvela
