// SPDX-License-Identifier: MIT
// kuvela-tool's command-line conventions, run through a shell as a user
// types them: --version and --help, both forms of an option's value, "--",
// errors on standard error with status 2, a failed write with status 1, and
// Japanese texts in the locale's encoding or as the file's bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "run_tool.hpp"

namespace kuvela {
namespace {

using ShellRun = testing::ProgramRun;

ShellRun Shell(const std::string& line) { return testing::ToolShell(line, "kuvela-cli"); }

struct Case {
  const char* line;
  int status;
  const char* out;  // a part of standard output ("" for nothing in particular)
  const char* err;  // how standard error begins ("" for empty)
};

TEST(ToolCommandLine, FollowsTheUsualConventions) {
  const Case cases[] = {
      {"$TOOL --version", 0, "kuvela-tool 3.1\n", ""},
      {"$TOOL --help", 0, "kuvela-tool COMMAND --help", ""},
      {"$TOOL show --help", 0, "usage: kuvela-tool show", ""},
      {"$TOOL check -h", 0, "usage: kuvela-tool check", ""},
      {"$TOOL", 2, "", "kuvela-tool: missing command (try"},
      {"$TOOL frobnicate", 2, "", "kuvela-tool: unknown command 'frobnicate' (try"},
      {"$TOOL solve --fast $SAMPLE", 2, "", "kuvela-tool solve: unknown option '--fast' (try"},
      {"$TOOL show --ascii=yes $SAMPLE 1", 2, "",
       "kuvela-tool show: '--ascii' takes no value (try"},
      {"$TOOL generate --count", 2, "", "kuvela-tool generate: '--count' needs a value (try"},
      {"$TOOL solve $SAMPLE 1 2", 2, "", "kuvela-tool solve: unexpected argument '2' (try"},
      {"$TOOL check missing.PZL", 2, "",
       "kuvela-tool check: missing.PZL: No such file or directory\n"},
      {"$TOOL check $SAMPLE missing.DAT", 2, "",
       "kuvela-tool check: missing.DAT: No such file or directory\n"},
      {"$TOOL solve missing.PZL", 2, "",
       "kuvela-tool solve: missing.PZL: No such file or directory\n"},
      {"$TOOL show missing.PZL 1", 2, "",
       "kuvela-tool show: missing.PZL: No such file or directory\n"},
      {"$TOOL solve /", 2, "", "kuvela-tool solve: /: Is a directory\n"},
      // "--" ends the options: a file may be called "--ascii".
      {"cp $SAMPLE ./--ascii && $TOOL show -- --ascii 1", 0, "problem 1 of", ""},
      {"$TOOL generate --seed=5 --count 1 | $TOOL load >/dev/null 2>&1; "
       "$TOOL generate --seed 5 --count=1 --output=a.PZL && $TOOL generate --seed=5 --count=1 "
       "| cmp - a.PZL && echo same",
       0, "same\n", ""},
      // One file cannot hold both the collection and its progress file,
      // whichever way its name is written.
      {"$TOOL generate --count=1 --output=X --progress-file=X", 2, "",
       "kuvela-tool generate: '--output' and '--progress-file' name the same file 'X' (try"},
      {"$TOOL generate --count=1 --output=X --progress-file=./X", 2, "",
       "kuvela-tool generate: '--output' and '--progress-file' name the same file './X' (try"},
      {"mkdir d && $TOOL generate --count=1 --output d/X --progress-file=./d/../d/X", 2, "",
       "kuvela-tool generate: '--output' and '--progress-file' name the same file './d/../d/X' "
       "(try"},
      {"touch X && ln X Y && $TOOL generate --count=1 --output=X --progress-file=Y", 2, "",
       "kuvela-tool generate: '--output' and '--progress-file' name the same file 'Y' (try"},
      // A pool too large to be found in any sensible time needs a time limit;
      // the timeout only keeps a regression from hanging the test.
      {"timeout 60 $TOOL generate --pool=2147483647", 2, "",
       "kuvela-tool generate: bad value '2147483647' for '--pool': at most 10900 without "
       "'--seconds' (try"},
      {"timeout 60 $TOOL generate --pool=10901 --seconds=0", 2, "",
       "kuvela-tool generate: bad value '10901' for '--pool': at most 10900 without "
       "'--seconds' (try"},
      // Four seconds, not one: a loaded single core may take a second before
      // its first position is tried, and then nothing meets what was asked.
      {"timeout 60 $TOOL generate --count=1 --pool=2147483647 --seconds=4 --output=a.PZL && "
       "$TOOL solve a.PZL 1",
       0, "1: win;", "1 problem(s), 0 without a win"},
      // Output that cannot be written is a failure, never a silent 0.
      {"$TOOL solve $SAMPLE 1 >/dev/full", 1, "", "1 problem(s)"},
      {"$TOOL show $SAMPLE 1 >/dev/full", 1, "",
       "kuvela-tool: write error: No space left on device\n"},
      {"$TOOL --help >/dev/full", 1, "", "kuvela-tool: write error: No space left on device\n"},
      {"$TOOL check $SAMPLE >/dev/full", 1, "",
       "kuvela-tool: write error: No space left on device\n"},
      {"cd \"$(dirname \"$SAMPLE\")\" && $TOOL load >/dev/full", 1, "",
       "kuvela-tool: write error: No space left on device\n"},
      {"$TOOL generate --count 1 --output /dev/full", 1, "",
       "kuvela-tool generate: cannot write /dev/full: No space left on device\n"},
      {"$TOOL generate --count 1 --progress-file /dev/full >/dev/null", 1, "",
       "kuvela-tool generate: cannot write /dev/full: No space left on device\n"},
      {"$TOOL generate --count 1 --output no/such/folder.PZL", 1, "",
       "kuvela-tool generate: cannot write no/such/folder.PZL: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const ShellRun r = Shell(c.line);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    if (*c.err == '\0')
      EXPECT_EQ(r.err, "");
    else
      EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
  }
}

// The sample's first author, 作者不明, as CP932 and as UTF-8.
const char kAuthorCp932[] = "\x8D\xEC\x8E\xD2\x95\x73\x96\xBE";
const char kAuthorUtf8[] = "\xE4\xBD\x9C\xE8\x80\x85\xE4\xB8\x8D\xE6\x98\x8E";

TEST(ToolCommandLine, JapaneseInTheLocalesEncodingOrAsTheFilesBytes) {
  const std::string author = "author: ";
  ShellRun r = Shell("LC_ALL=C.UTF-8 $TOOL show $SAMPLE 1");
  EXPECT_NE(r.out.find(author + kAuthorUtf8 + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\xE2\x97\x8F"), std::string::npos) << "black stones as \xE2\x97\x8F";

  r = Shell("LC_ALL=C.UTF-8 $TOOL show --cp932 $SAMPLE 1");
  EXPECT_NE(r.out.find(author + kAuthorCp932 + "\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\xE2\x97\x8F"), std::string::npos) << "X and O beside CP932 texts";
  EXPECT_NE(r.out.find(" X "), std::string::npos);

  // A locale without Japanese gets question marks and X and O, never bytes
  // it cannot show.
  r = Shell("LC_ALL=C $TOOL show $SAMPLE 1");
  EXPECT_NE(r.out.find(author + "????\n"), std::string::npos) << r.out;
  for (unsigned char ch : r.out) EXPECT_LT(ch, 0x80);
}

}  // namespace
}  // namespace kuvela
