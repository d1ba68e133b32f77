// SPDX-License-Identifier: MIT
// Malformed problem and progress files of every kind: each read ends with a
// status, never a crash or a hang, and its peak memory stays within a small
// bound of a normal read however large the file is.
//
// Each read runs in a child process of its own so that its peak resident
// size (getrusage) is its own, and a watchdog alarm turns a hang into a
// failure instead of a stuck test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "support/child_process.hpp"
#include "support/problem_record.hpp"

namespace kuvela::testing {
namespace {

// Peak memory a read may add to the process. The readers hold one token of
// at most 52 bytes at a time, so anything near a file's size (64 MiB and
// more below) shows up at once.
constexpr long kMaxExtraRssKiB = 8 * 1024;
constexpr std::size_t kHuge = 64u << 20;

const std::string kRow = kEmptyRow;

// A record whose fifteen rows are all `row`.
std::string Record(const std::string& heading, const std::string& note, const std::string& hint,
                   const std::string& row = kRow) {
  return testing::Record(heading, note, hint, std::vector<std::string>(kBoardSize, row));
}

// The text with every LF turned into a CR: line ends of CR alone.
std::string CrForLf(std::string text) {
  for (char& c : text)
    if (c == '\n') c = '\r';
  return text;
}

// Writes `before`, then `count` copies of `unit`, then `after`, without
// holding the whole file in memory.
void WriteRepeated(const std::string& path, const std::string& before, const std::string& unit,
                   std::size_t count, const std::string& after) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(before.data(), 1, before.size(), f);
  std::string block;
  while (block.size() < (1u << 20) && block.size() / unit.size() < count) block += unit;
  const std::size_t per_block = block.size() / unit.size();
  for (std::size_t done = 0; done < count; done += per_block) {
    const std::size_t n = std::min(per_block, count - done) * unit.size();
    ASSERT_EQ(std::fwrite(block.data(), 1, n, f), n);
  }
  std::fwrite(after.data(), 1, after.size(), f);
  ASSERT_EQ(std::fclose(f), 0);
}

// A FIFO fed by a child that writes `unit` up to `count` times, or until the
// reader has gone. Ended by its PID, in case the reader never opened it.
class StreamedFile {
 public:
  StreamedFile(const std::string& path, const std::string& unit, std::size_t count) {
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    feeder_ = std::make_unique<ForkedChild>([path, unit, count] {
      std::signal(SIGPIPE, SIG_IGN);
      ::alarm(120);
      const int fd = ::open(path.c_str(), O_WRONLY);
      std::string block;
      while (block.size() < 65536) block += unit;
      const std::size_t per_block = block.size() / unit.size();
      for (std::size_t done = 0; done < count; done += per_block) {
        const std::size_t n = std::min(per_block, count - done) * unit.size();
        if (::write(fd, block.data(), n) < 0) return;  // the reader has stopped
      }
    });
  }

 private:
  std::unique_ptr<ForkedChild> feeder_;
};

// What a read in a child found: the load status, a count (ProblemCount or
// CurrentProblem) and a text (Notes[1] or Marks[3]), sent back as
// "status count text".
struct FileRead {
  int status = -1;
  int count = -1;
  std::string text;
};

ChildResult ReadProblemsInChild(const std::string& path) {
  return RunInChild([path] {
    auto gs = std::make_unique<GameState>();
    InitGameState(*gs);
    ReadProblemFile(*gs, path);
    return std::to_string(gs->LoadStatus) + " " + std::to_string(gs->ProblemCount) + " " +
           gs->Notes[1];
  });
}

// ReadProgressFile for a full collection in a child.
ChildResult ReadProgressInChild(const std::string& path) {
  return RunInChild([path] {
    auto gs = std::make_unique<GameState>();
    InitGameState(*gs);
    gs->ProblemCount = kMaxProblems;
    ReadProgressFile(*gs, path);
    return std::to_string(gs->LoadStatus) + " " + std::to_string(gs->CurrentProblem) + " " +
           gs->Marks[3];
  });
}

FileRead Parse(const ChildResult& r) {
  FileRead read;
  const std::size_t a = r.output.find(' ');
  const std::size_t b = r.output.find(' ', a + 1);
  if (a == std::string::npos || b == std::string::npos) return read;
  read.status = std::stoi(r.output.substr(0, a));
  read.count = std::stoi(r.output.substr(a + 1, b - a - 1));
  read.text = r.output.substr(b + 1);
  return read;
}

// What a case's file must read back as: its status, count and text.
struct FileCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  int status;
  int count;
  std::string text;
};

class MalformedFiles : public ::testing::Test {
 protected:
  void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }

  void ExpectBounded(const ChildResult& r, const std::string& what) {
    EXPECT_TRUE(r.exited) << what << ": child ended by signal " << r.code;
    EXPECT_EQ(r.code, 0) << what;
    EXPECT_LT(r.peak_growth_kib, kMaxExtraRssKiB)
        << what << ": peak RSS grew by " << r.peak_growth_kib << " KiB";
    peak_growth_kib_ = std::max(peak_growth_kib_, r.peak_growth_kib);
  }

  void TearDown() override {
    RecordProperty("worst_peak_rss_growth_kib", std::to_string(peak_growth_kib_));
  }

  // Makes each case's file, reads it with `read` and checks what was read.
  void RunCases(const std::vector<FileCase>& cases, const std::string& extension,
                ChildResult (*read)(const std::string& path)) {
    int i = 0;
    for (const FileCase& c : cases) {
      const std::string path = folder_ / ("case" + std::to_string(++i) + extension);
      c.make(path);
      const ChildResult r = read(path);
      ExpectBounded(r, c.name);
      const FileRead got = Parse(r);
      EXPECT_EQ(got.status, c.status) << c.name << ": " << r.output;
      EXPECT_EQ(got.count, c.count) << c.name;
      EXPECT_EQ(got.text, c.text) << c.name;
      std::filesystem::remove_all(path);
    }
  }

  TempFolder folder_;
  long peak_growth_kib_ = 0;
};

// Problem file cases read back ProblemCount and Notes[1].
TEST_F(MalformedFiles, ProblemFileGivesAStatusWithBoundedMemory) {
  const std::string good = Record("No.1[A]", "note", "hint");
  const std::string bad_sjis = Record("\x81[\xFF\x80]\xA0", "\x81\x81\xFD\xFE\xFF", "\x9F");
  // A file larger than kMaxCollectionFileBytes is refused by its size
  // before a byte is read, so nothing of it reaches the texts.
  const std::vector<FileCase> cases = {
      {"a 64 MiB heading", [](const std::string& p) { WriteRepeated(p, "", "A", kHuge, "\r\n"); },
       LoadDataFileBad, 0, ""},
      {"a 64 MiB row token in the second record",
       [&](const std::string& p) {
         WriteRepeated(p, good + "[B]\r\nn\r\nh\r\n" + kRow + "\r\n", "0", kHuge, "\r\n");
       },
       LoadDataFileBad, 0, ""},
      {"109 records, then blank lines up to the largest collection read",
       [&](const std::string& p) {
         std::string all;
         for (int i = 0; i < kMaxProblems; ++i) all += good;
         WriteRepeated(p, all, "  \t\r\n", (kMaxCollectionFileBytes - all.size()) / 5, "");
       },
       LoadOk, kMaxProblems, "note"},
      // Far larger than 109 records can be: refused before it is read.
      {"109 records, then a million blank lines",
       [&](const std::string& p) {
         std::string all;
         for (int i = 0; i < kMaxProblems; ++i) all += good;
         WriteRepeated(p, all, "  \t\r\n", 1000000, "");
       },
       LoadDataFileBad, 0, ""},
      {"a million short tokens",
       [](const std::string& p) { WriteRepeated(p, "", "[x]\r\n", 1000000, ""); }, LoadDataFileBad,
       0, ""},
      {"NUL bytes inside the texts",
       [](const std::string& p) {
         WriteBytes(p, Record(std::string("[a\0b]", 5), std::string("n\0\0e", 4), "h"));
       },
       LoadOk, 1, std::string("n\0\0e", 4)},
      {"a NUL byte in a cell group",
       [&](const std::string& p) {
         WriteBytes(p, Record("[a]", "n", "h", std::string("00\0", 3) + std::string(42, '0')));
       },
       LoadDataFileBad, 0, "n"},
      {"0x1A inside a record",
       [&](const std::string& p) { WriteBytes(p, good + good.substr(0, 30) + "\x1A" + good); },
       LoadDataFileBad, 0, "note"},
      {"0x1A after the last record, then garbage",
       [&](const std::string& p) {
         WriteBytes(p, good + "\x1A" + std::string(1000, '\x01') + "x");
       },
       LoadOk, 1, "note"},
      {"invalid Shift-JIS in every text", [&](const std::string& p) { WriteBytes(p, bad_sjis); },
       LoadOk, 1, "\x81\x81\xFD\xFE\xFF"},
      {"a lead byte at the end of the file",
       [&](const std::string& p) { WriteBytes(p, good + "\x81"); }, LoadDataFileBad, 0, "note"},
      {"CR without LF between the tokens",
       [&](const std::string& p) { WriteBytes(p, CrForLf(good)); }, LoadDataFileBad, 0, ""},
      {"CR inside every row token",
       [&](const std::string& p) {
         WriteBytes(p, Record("[a]", "n", "h", "000\r" + kRow.substr(3) + "\r\r"));
       },
       LoadOk, 1, "n"},
      {"only CR and 0x1A bytes: no problem at all",
       [](const std::string& p) { WriteBytes(p, "\r\r\r\x1A\r\n"); }, LoadDataFileBad, 0, ""},
      {"a folder in the file's place",
       [](const std::string& p) { std::filesystem::create_directory(p); }, LoadDataFileBad, 0, ""},
  };
  RunCases(cases, ".PZL", ReadProblemsInChild);
}

TEST_F(MalformedFiles, ProblemFileStreamedEndlesslyStopsAtTheHundredAndTenthRecord) {
  const std::string path = folder_ / "stream.PZL";
  StreamedFile stream(path, Record("[w]", "n", "h"), 1000000);
  const ChildResult r = ReadProblemsInChild(path);
  ExpectBounded(r, "a million records through a pipe");
  EXPECT_EQ(Parse(r).status, LoadDataFileBad);
}

TEST_F(MalformedFiles, ProblemFileStreamedAsOneEndlessTokenIsBounded) {
  // 512 MiB without a single separator; the reader drops what does not fit.
  const std::string path = folder_ / "token.PZL";
  StreamedFile stream(path, std::string(4096, 'Z'), (512u << 20) / 4096);
  const ChildResult r = ReadProblemsInChild(path);
  ExpectBounded(r, "a 512 MiB token through a pipe");
  EXPECT_EQ(Parse(r).status, LoadDataFileBad);
}

// Progress file cases read back CurrentProblem and Marks[3].
TEST_F(MalformedFiles, ProgressFileGivesAStatusWithBoundedMemory) {
  const std::string u = "--------\r\n";
  std::string full;
  for (int i = 0; i <= kMaxProblems; ++i) full += u;
  const std::vector<FileCase> cases = {
      {"a 64 MiB sound token",
       [](const std::string& p) { WriteRepeated(p, "", "-", kHuge, "\r\n"); }, LoadDataFileBad, 0,
       ""},
      {"a 64 MiB mark",
       [&](const std::string& p) { WriteRepeated(p, u + u + u, "\x90", kHuge, "\r\n" + full); },
       LoadDataFileBad, 1, ""},
      {"a million marks", [&](const std::string& p) { WriteRepeated(p, "", u, 1000000, ""); },
       LoadOk, 1, "--------"},
      {"NUL bytes in a mark",
       [&](const std::string& p) {
         WriteBytes(p, u + u + u + std::string("-\0-\0\r\n", 6) + full);
       },
       LoadOk, 1, std::string("-\0-\0", 4)},
      {"0x1A before the last mark",
       [&](const std::string& p) { WriteBytes(p, full.substr(0, full.size() - 10) + "\x1A" + u); },
       LoadDataFileBad, 1, "--------"},
      {"invalid Shift-JIS marks",
       [&](const std::string& p) { WriteBytes(p, u + "\x81\r\n\xFF\xFF\r\n\x82\r\n" + full); },
       LoadOk, 4, "\x82"},
      {"CR without LF between the marks",
       [&](const std::string& p) { WriteBytes(p, CrForLf(full)); }, LoadDataFileBad, 0, ""},
      {"a folder in the file's place",
       [](const std::string& p) { std::filesystem::create_directory(p); }, LoadDataFileBad, 0, ""},
  };
  RunCases(cases, ".DAT", ReadProgressInChild);
}

// Only a regular file is read: a pipe is refused at once, fed or not.
TEST_F(MalformedFiles, ProgressFileStreamedEndlesslyIsRefusedUnread) {
  const std::string path = folder_ / "stream.DAT";
  StreamedFile stream(path, "--------\r\n", 100000000);
  const ChildResult r = ReadProgressInChild(path);
  ExpectBounded(r, "an endless progress file");
  EXPECT_EQ(Parse(r).status, LoadDataFileBad) << r.output;
  EXPECT_EQ(Parse(r).count, 0) << r.output;
}

}  // namespace
}  // namespace kuvela::testing
