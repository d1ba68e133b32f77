// SPDX-License-Identifier: MIT
// kuvela-tool on what is no file to read and on writes that cannot finish,
// run through a shell as a user would meet them: FIFOs, devices, folders,
// standard input closed or endless, a file size limit, a full disk and
// kills in the middle of a run. Every command stops at once with a message
// naming the file, and a file the tool writes is either its old self or
// the whole new content. Every program here runs under `timeout`, so a
// regression shows as status 124 instead of a hang.
#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <string>

#include "run_tool.hpp"
#include "support/temp_folder.hpp"

namespace kuvela {
namespace {

using ShellRun = testing::ProgramRun;

ShellRun Shell(const std::string& script) { return testing::ToolShell(script, "kuvela-hostile"); }

struct Case {
  const char* script;
  int status;
  const char* out;  // the whole of standard output
  const char* err;  // the whole of standard error
};

void RunCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->script);
    const ShellRun r = Shell(c->script);
    EXPECT_EQ(r.status, c->status) << r.err;
    EXPECT_EQ(r.out, c->out);
    EXPECT_EQ(r.err, c->err);
  }
}

// The sound token of a progress file, enough for any collection to load.
#define PROGRESS "printf -- '--------\\r\\n' >kuvela31.DAT"

TEST(ToolOnHostileFiles, EveryCommandRefusesAFifoADeviceOrAFolderAtOnceAndNamesIt) {
  const Case cases[] = {
      // A FIFO nobody writes to blocked the open for ever.
      {"mkfifo f && timeout 10 $TOOL solve f", 2, "",
       "kuvela-tool solve: f: a FIFO, not a regular file\n"},
      {"mkfifo f && timeout 10 $TOOL show f 1", 2, "",
       "kuvela-tool show: f: a FIFO, not a regular file\n"},
      {"mkfifo f && timeout 10 $TOOL check f", 2, "",
       "kuvela-tool check: f: a FIFO, not a regular file\n"},
      {"mkfifo f && timeout 10 $TOOL check $SAMPLE f", 2, "",
       "kuvela-tool check: f: a FIFO, not a regular file\n"},
      // A device that never ends, by its name and behind a link.
      {"timeout 10 $TOOL solve /dev/zero", 2, "",
       "kuvela-tool solve: /dev/zero: a device, not a regular file\n"},
      {"ln -s /dev/zero z && timeout 10 $TOOL show z 1", 2, "",
       "kuvela-tool show: z: a device, not a regular file\n"},
      {"timeout 10 $TOOL check $SAMPLE /dev/zero", 2, "",
       "kuvela-tool check: /dev/zero: a device, not a regular file\n"},
      {"mkdir d && timeout 10 $TOOL check $SAMPLE d", 2, "",
       "kuvela-tool check: d: Is a directory\n"},
      // A regular file larger than any collection is refused before it is
      // read, with the reason.
      {"truncate -s 1G big.PZL && timeout 10 $TOOL solve big.PZL", 2, "",
       "kuvela-tool solve: big.PZL: the program would refuse it: it is larger than the 831888 "
       "bytes any collection of 109 problems can take\n"},
      // load: the game's reader refuses them (status 2 of the load), and
      // the message names the file and what it is.
      {"mkfifo kuvela31.PZL && " PROGRESS " && timeout 10 $TOOL load", 1,
       "status 2 count 0 current 1 sound on\n",
       "kuvela-tool load: kuvela31.PZL: a FIFO, not a regular file\n"},
      {"cp $SAMPLE kuvela31.PZL && ln -s /dev/zero kuvela31.DAT && timeout 10 $TOOL load "
       ">/dev/null",
       1, "", "kuvela-tool load: kuvela31.DAT: a device, not a regular file\n"},
      {"cp $SAMPLE kuvela31.PZL && mkfifo kuvela31.DAT && timeout 10 $TOOL load >/dev/null", 1, "",
       "kuvela-tool load: kuvela31.DAT: a FIFO, not a regular file\n"},
      {"mkfifo f && timeout 10 $TOOL generate --count 1 --exclude f", 1, "",
       "kuvela-tool generate: cannot read f: not a regular file\n"},
      // Written to, a FIFO nobody reads blocked the open for ever too. (The
      // write comes after the search, which under the sanitizers takes
      // seconds.)
      {"mkfifo f && timeout 60 $TOOL generate --count 1 --output f", 1, "",
       "kuvela-tool generate: cannot write f: a FIFO that nobody reads\n"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(ToolOnHostileFiles, JudgeStopsOnStandardInputItCannotUse) {
  const Case cases[] = {
      // A folder or a closed descriptor made the first read throw, and the
      // uncaught exception aborted the tool.
      {"timeout 10 $TOOL judge <.", 2, "", "kuvela-tool judge: standard input is a folder\n"},
      {"timeout 10 $TOOL judge <&-", 2, "", "kuvela-tool judge: standard input is closed\n"},
      // Input that never ends its line was read for ever.
      {"timeout 10 $TOOL judge </dev/zero", 2, "",
       "kuvela-tool judge: case 1, line 1: row 1 is far more than 15 characters long, not 15\n"},
      {"yes . | tr -d '\\n' | timeout 10 $TOOL judge", 2, "",
       "kuvela-tool judge: case 1, line 1: row 1 is far more than 15 characters long, not 15\n"},
      {"yes ' ' | tr -d '\\n' | timeout 10 $TOOL judge", 2, "",
       "kuvela-tool judge: case 1, line 1: a blank line of more than 1048576 bytes\n"},
      // The same through a FIFO, with a writer that would never stop.
      {"mkfifo p && (timeout 10 cat /dev/zero >p &) && timeout 10 $TOOL judge <p", 2, "",
       "kuvela-tool judge: case 1, line 1: row 1 is far more than 15 characters long, not 15\n"},
      // Below the bound a long blank line is still only a blank line.
      {"head -c 100000 /dev/zero | tr '\\0' ' ' | timeout 10 $TOOL judge", 0, "", ""},
      {"timeout 10 $TOOL judge </dev/null", 0, "", ""},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(ToolOnHostileFiles, AnEmptyCollectionIsNamedAsTheFileRefused) {
  const Case cases[] = {
      {": >kuvela31.PZL && " PROGRESS " && timeout 10 $TOOL load", 1,
       "status 2 count 0 current 1 sound on\n",
       "kuvela-tool load: kuvela31.PZL: the program would refuse it: the file holds no problem\n"},
      {"printf ' \\r\\n\\032' >kuvela31.PZL && " PROGRESS " && timeout 10 $TOOL load", 1,
       "status 2 count 0 current 1 sound on\n",
       "kuvela-tool load: kuvela31.PZL: the program would refuse it: the file holds no problem\n"},
      {": >e.PZL && timeout 10 $TOOL solve e.PZL", 2, "",
       "kuvela-tool solve: e.PZL: the program would refuse it: the file holds no problem\n"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// The collection `generate --seed 3 --count 3` makes, for comparing.
#define REFERENCE "timeout 60 $TOOL generate --seed 3 --count 3 --output ref && "
// What became of F: its old content, the new collection whole, or neither.
#define WHAT_OF_F                                                                          \
  "if cmp -s F ref; then echo new; elif [ \"$(cat F)\" = old ]; then echo old; else echo " \
  "broken; fi; "
// The folder's other files, a temporary's random tail made constant.
#define LEFT "ls | grep -v '^ref$' | sed 's/tmp-....../tmp-XXXXXX/'"

TEST(ToolOnHostileFiles, GenerateLeavesItsOutputAsItWasWhenTheWriteCannotFinish) {
  const Case cases[] = {
      // A file size limit, its signal ignored: the write fails, the old
      // file stays and the temporary goes.
      {REFERENCE
       "printf old >F; (ulimit -c 0; ulimit -f 1; trap '' XFSZ; timeout 60 $TOOL generate --seed 3 "
       "--count 3 --output F); echo \"status $?\"; " WHAT_OF_F LEFT,
       0, "status 1\nold\nF\n", "kuvela-tool generate: cannot write F: File too large\n"},
      // The same limit with its signal: the tool is killed in the middle of
      // the write. Its temporary stays until the next write takes it away.
      {REFERENCE
       "printf old >F; sh -c 'ulimit -c 0; ulimit -f 1; timeout 60 \"$TOOL\" generate --seed 3 "
       "--count 3 --output F; echo \"status $?\"' 2>/dev/null | cat; " WHAT_OF_F LEFT
       "; timeout 60 $TOOL generate --seed 3 --count 3 --output F; " WHAT_OF_F LEFT,
       0, "status 153\nold\nF\nF.tmp-XXXXXX\nnew\nF\n", ""},
      // The progress file just the same. A device has no size limit, nor
      // has a pipe, which takes the message past the limit on files.
      {"printf old >P; (ulimit -c 0; ulimit -f 0; trap '' XFSZ; timeout 60 $TOOL generate "
       "--count 1 --output /dev/null --progress-file P 2>&1; echo \"status $?\") | cat; cat P; "
       "echo; ls",
       0, "kuvela-tool generate: cannot write P: File too large\nstatus 1\nold\nP\n", ""},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(ToolOnHostileFiles, AKilledGenerateLeavesTheOldOutputOrTheWholeNewOne) {
  // SIGKILL at 13 moments from a tenth of the time a whole run takes here to
  // 1.3 times that, the write at its end included. timeout -s KILL kills
  // itself with the tool: an inner shell takes its status and the shell's
  // note on it.
  const ShellRun r = Shell(
      "t=$(date +%s%N); " REFERENCE
      "ms=$((($(date +%s%N) - t) / 1000000)); "
      "for i in 1 2 3 4 5 6 7 8 9 10 11 12 13; do printf old >F; "
      "d=$(awk \"BEGIN { print $ms * $i / 10000 }\"); "
      "s=\"$s $(sh -c 'timeout -s KILL \"$1\" \"$TOOL\" generate --seed 3 --count 3 --output F; "
      "echo $?' sh $d 2>/dev/null)\"; " WHAT_OF_F
      "done; echo \"$ms ms:$s\"; "
      "timeout 60 $TOOL generate --seed 3 --count 3 --output F; " LEFT);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = testing::Lines(r.out);
  ASSERT_EQ(lines.size(), 13u + 2u) << r.out;
  for (std::size_t i = 0; i < 13; ++i) EXPECT_TRUE(lines[i] == "old" || lines[i] == "new") << i;
  EXPECT_EQ(lines.back(), "F") << "the next write takes every temporary away";
  std::cerr << "a whole run and the statuses (137 killed, 0 finished): " << lines[13] << "\n";
}

TEST(ToolOnHostileFiles, GenerateOnAFullDiskKeepsTheOldOutput) {
  // A tmpfs of one 4 KiB page, in a mount namespace of its own, that the
  // old file already fills; the new collection is larger than the page, so
  // writing it in place would fail part way too.
  if (Shell("timeout 10 unshare -rm true").status != 0)
    GTEST_SKIP() << "no user and mount namespaces here (unshare -rm)";
  const ShellRun r = Shell(
      "mkdir d && timeout 60 unshare -rm sh -c 'mount -t tmpfs -o size=4k none d && "
      "printf old >d/F && timeout 60 \"$TOOL\" generate --count 8 --output d/F; "
      "echo \"status $?\"; cat d/F; echo; ls d'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "status 1\nold\nF\n");
  EXPECT_EQ(r.err, "kuvela-tool generate: cannot write d/F: No space left on device\n");
}

}  // namespace
}  // namespace kuvela
