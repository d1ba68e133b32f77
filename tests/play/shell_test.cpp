// SPDX-License-Identifier: MIT
// The first paint and the ways out, on real files in a temporary working
// directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "play/form.hpp"
#include "support/test_form.hpp"
#ifndef _WIN32
#include "support/child_process.hpp"
#endif
#include "support/problem_record.hpp"
#include "support/recording_window.hpp"
#include "support/temp_folder.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using testing::ProcessEnded;
using testing::ReadBytes;
using testing::Record;
using testing::RecordingWindow;
using testing::RowTokens;
using testing::WriteBytes;
using testing::WriteLines;

int IndexOf(const std::vector<std::string>& log, const std::string& prefix) {
  for (int i = 0; i < static_cast<int>(log.size()); ++i)
    if (log[i].rfind(prefix, 0) == 0) return i;
  return -1;
}

class ShellTest : public ::testing::Test {
 public:
  void SetUp() override {
    form.view().SetListener(&window.trace);
    form.FormCreate();
    form.Resized(553, 333);
    window.ClearLog();
  }

  // Problems 1..problems, each with a black stone at (2, 2).
  void WriteCollection(int problems) {
    std::string bytes;
    for (int k = 1; k <= problems; ++k) {
      bytes +=
          Record("No." + std::to_string(k) + "[A]", "note", "hint", RowTokens({{2, 2}, {"B"}}));
    }
    WriteBytes("kuvela31.PZL", bytes);
  }

  // Runs a handler that may end the process; true when it did.
  template <class F>
  bool Ends(F handler) {
    try {
      handler();
    } catch (const ProcessEnded&) {
      return true;
    }
    return false;
  }

  testing::WorkingFolder folder_{"kuvela-shell"};
  RecordingWindow window;
  testing::TestForm form{window};
};

TEST_F(ShellTest, MissingProblemFileIsReportedOverTheDrawnBoardThenEnds) {
  EXPECT_TRUE(Ends([&] { form.FormPaint(); }));
  const auto& log = window.log;
  const int setup = IndexOf(log, "caption Label1 第1問:"_cp932);
  const int drawn = IndexOf(log, "background 0 0 553 333");
  const int message = IndexOf(log, "message ");
  ASSERT_GE(setup, 0);
  ASSERT_GE(drawn, 0);
  EXPECT_LT(setup, drawn);
  EXPECT_LT(drawn, message);
  EXPECT_EQ(log[message], "message Kuvela|ok|問題ファイルが見つかりません"_cp932);
  EXPECT_EQ(log.back(), "exit");
  EXPECT_EQ(form.gs().CurrentProblem, 1);
  EXPECT_FALSE(fs::exists("kuvela31.DAT"));
}

TEST_F(ShellTest, MissingProgressFileShowsProblemOneThenEnds) {
  WriteCollection(2);
  EXPECT_TRUE(Ends([&] { form.FormPaint(); }));
  const auto& log = window.log;
  EXPECT_EQ(form.gs().ProblemCount, 2);
  EXPECT_EQ(form.gs().CurrentProblem, 1);
  // Problem 1's black stone at (2, 2) is on the board before the report.
  const int stone = IndexOf(log, "stone black 57 57 9 ");
  const int message = IndexOf(log, "message ");
  ASSERT_GE(stone, 0);
  EXPECT_LT(stone, message);
  EXPECT_EQ(log[message], "message Kuvela|ok|データファイルが異常です"_cp932);
  EXPECT_EQ(log.back(), "exit");
}

TEST_F(ShellTest, GoodLoadStartsAtFirstUnsolvedAndLaterPaintsOnlyDraw) {
  WriteCollection(3);
  WriteLines("kuvela31.DAT", {"--------", "正解済み"_cp932, "--------", "--------"});
  form.gs().Dirty = true;
  form.gs().HintShown = true;
  EXPECT_FALSE(Ends([&] { form.FormPaint(); }));
  const GameState& g = form.gs();
  EXPECT_EQ(g.Started, 1);
  EXPECT_EQ(g.LoadStatus, LoadOk);
  EXPECT_EQ(g.CurrentProblem, 2);
  EXPECT_EQ(g.Dirty, 0);
  EXPECT_EQ(g.HintShown, 0);
  EXPECT_EQ(window.captions[Control::Label1], "第2問:-------- A 作"_cp932);
  EXPECT_EQ(IndexOf(window.log, "message "), -1);

  // A later paint never reloads: the files may even be gone.
  fs::remove("kuvela31.PZL");
  fs::remove("kuvela31.DAT");
  window.ClearLog();
  EXPECT_FALSE(Ends([&] { form.FormPaint(); }));
  EXPECT_EQ(IndexOf(window.log, "caption "), -1);
  EXPECT_EQ(IndexOf(window.log, "message "), -1);
  EXPECT_EQ(window.log.front(), "background 0 0 553 333");
}

TEST_F(ShellTest, EveryProblemSolvedStartsAtProblemOne) {
  WriteCollection(2);
  WriteLines("kuvela31.DAT", {"--------", "正解済み"_cp932, "正解済み"_cp932});
  EXPECT_FALSE(Ends([&] { form.FormPaint(); }));
  EXPECT_EQ(form.gs().CurrentProblem, 1);
}

// The quit paths: whether they ask, save and end, by Dirty and the answer.
struct QuitCase {
  const char* name;
  void (Form::*handler)();
  int dirty;
  std::optional<BoxAnswer> answer;  // for the Quit button's question; none expected without
  bool saves;
  bool ends;
};

class QuitPaths : public ShellTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitPaths, SaveExactlyWhenTheyShould) {
  const QuitCase& k = GetParam();
  WriteCollection(2);
  const std::string before = "--------\r\n--------\r\n--------\r\n";
  {
    std::ofstream out("kuvela31.DAT", std::ios::binary);
    out << before;
  }
  ASSERT_FALSE(Ends([&] { form.FormPaint(); }));
  form.gs().Solved[2] = true;  // a solve that only a save would record
  form.gs().Dirty = k.dirty;
  if (k.answer) window.answers.push_back(*k.answer);
  window.ClearLog();

  EXPECT_EQ(Ends([&] { (form.*k.handler)(); }), k.ends);
  const std::string after = ReadBytes("kuvela31.DAT");
  EXPECT_EQ(after != before, k.saves) << after;
  if (k.saves) {
    EXPECT_EQ(after, "--------\r\n--------\r\n正解済み\r\n"_cp932);
  }
  if (k.answer) {
    EXPECT_EQ(window.log.front(),
              "message Kuvela|yes* no cancel question|データをセーブしますか？"_cp932);
  } else {
    EXPECT_EQ(IndexOf(window.log, "message "), -1);
  }
  if (!k.ends) {
    EXPECT_EQ(form.gs().Dirty, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, QuitPaths,
    ::testing::Values(
        QuitCase{"MenuClean", &testing::TestForm::owariClick, 0, {}, false, true},
        QuitCase{"MenuDirty", &testing::TestForm::owariClick, 1, {}, true, true},
        QuitCase{"CloseClean", &testing::TestForm::FormCloseQuery, 0, {}, false, true},
        QuitCase{"CloseDirty", &testing::TestForm::FormCloseQuery, 1, {}, true, true},
        QuitCase{"ButtonClean", &testing::TestForm::Button4Click, 0, {}, false, true},
        QuitCase{"ButtonYes", &testing::TestForm::Button4Click, 1, BoxAnswer::yes, true, true},
        QuitCase{"ButtonNo", &testing::TestForm::Button4Click, 1, BoxAnswer::no, false, true},
        QuitCase{"ButtonCancel", &testing::TestForm::Button4Click, 1, BoxAnswer::cancel, false,
                 false}),
    [](const auto& param) { return std::string(param.param.name); });

// A close whose save fails must not lose the solve: the message, and the
// game goes on, still dirty, with the file as it was; the quit button's
// "no" still quits without saving.
struct FailedSaveCase {
  const char* name;
  void (Form::*handler)();
  std::optional<BoxAnswer> answer;  // for the quit button's question; none asked without
  bool ends;
};

constexpr FailedSaveCase kFailedSaveCases[] = {
    {"Menu", &testing::TestForm::owariClick, {}, false},
    {"Close", &testing::TestForm::FormCloseQuery, {}, false},
    {"ButtonYes", &testing::TestForm::Button4Click, BoxAnswer::yes, false},
    {"ButtonNo", &testing::TestForm::Button4Click, BoxAnswer::no, true},
};

// A solve, then `k`'s handler on the progress file of three lines that
// `spoil` has made
// unsavable: "ends" or "open", then the messages shown, then the file.
std::vector<std::string> CloseWithFailingSave(ShellTest& t, const FailedSaveCase& k,
                                              const std::function<void()>& spoil) {
  std::vector<std::string> out;
  if (t.Ends([&] { t.form.FormPaint(); })) return {"load failed"};
  t.form.gs().Solved[2] = true;
  t.form.gs().Dirty = true;
  spoil();
  if (k.answer) t.window.answers.push_back(*k.answer);
  t.window.ClearLog();
  out.push_back(t.Ends([&] { (t.form.*k.handler)(); }) ? "ends" : "open");
  for (const std::string& line : t.window.log)
    if (line.rfind("message ", 0) == 0 && line.find("セーブしますか"_cp932) == std::string::npos)
      out.push_back(line);
  out.push_back("dirty " + std::to_string(t.form.gs().Dirty));
  out.push_back(fs::is_regular_file("kuvela31.DAT") ? ReadBytes("kuvela31.DAT") : "no file");
  return out;
}

TEST_F(ShellTest, CloseWhoseSaveFailsSaysSoAndKeepsTheGame) {
  WriteCollection(2);
  struct Spoil {
    const char* what;
    std::function<void()> make;
    const char* message;
    const char* left;  // the progress file's content afterwards
  };
  const Spoil spoils[] = {
      {"missing", [] { fs::remove("kuvela31.DAT"); }, "kuvela31.DATが見つかりません"_cp932,
       "no file"},
#ifndef _WIN32
      {"a folder",
       [] {
         fs::remove("kuvela31.DAT");
         fs::create_directory("kuvela31.DAT");
       },
       "ファイルが異常です"_cp932, "no file"},
#endif
  };
  for (const FailedSaveCase& k : kFailedSaveCases) {
    for (const Spoil& s : spoils) {
      fs::remove_all("kuvela31.DAT");
      WriteBytes("kuvela31.DAT", "--------\r\n--------\r\n--------\r\n");
      std::vector<std::string> want{k.ends ? "ends" : "open"};
      if (!k.ends) want.push_back(std::string("message Kuvela|ok|") + s.message);
      want.push_back("dirty 1");
      want.push_back(s.left);
      form.gs().Started = false;
      EXPECT_EQ(CloseWithFailingSave(*this, k, s.make), want) << k.name << ", " << s.what;
    }
  }
}

#ifndef _WIN32
// The read-only progress file of a user (root writes anyway, so as root the
// game runs as nobody in a child).
TEST_F(ShellTest, CloseOnAReadOnlyProgressFileSaysSoAndKeepsTheGame) {
  WriteCollection(2);
  fs::permissions(".", fs::perms(0755));
  for (const FailedSaveCase& k : kFailedSaveCases) {
    WriteBytes("kuvela31.DAT", "--------\r\n--------\r\n--------\r\n");
    fs::permissions("kuvela31.DAT", fs::perms(0444));
    const testing::ChildResult r = testing::RunInChild([&] {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return std::string("cannot become nobody");
      std::string joined;
      for (const std::string& line : CloseWithFailingSave(*this, k, [] {})) joined += line + "|";
      return joined;
    });
    fs::remove("kuvela31.DAT");
    const std::string message =
        k.ends ? "" : std::string("message Kuvela|ok|") + "ファイルが書き込めません"_cp932 + "|";
    EXPECT_EQ(r.output, std::string(k.ends ? "ends|" : "open|") + message +
                            "dirty 1|--------\r\n--------\r\n--------\r\n|")
        << k.name;
  }
}
#endif

// A collection of 50 problems on a progress file of 109 marks: a solve and
// a close rewrite the first 50 and keep marks 51 to 109 as they were.
TEST_F(ShellTest, CloseOnAShorterCollectionKeepsTheMarksBeyondIt) {
  WriteCollection(50);
  std::string head = "--------\r\n", tail;
  for (int n = 1; n <= 50; ++n) head += n == 7 ? "正解済み\r\n"_cp932 : "--------\r\n";
  for (int n = 51; n <= 109; ++n) tail += n % 2 ? "正解済み\r\n"_cp932 : "--------\r\n";
  std::string before = "--------\r\n";
  for (int n = 1; n <= 50; ++n) before += "--------\r\n";
  WriteBytes("kuvela31.DAT", before + tail);
  ASSERT_FALSE(Ends([&] { form.FormPaint(); }));
  ASSERT_EQ(form.gs().ProblemCount, 50);
  form.gs().Solved[7] = true;
  form.gs().Dirty = true;
  EXPECT_TRUE(Ends([&] { form.FormCloseQuery(); }));
  EXPECT_EQ(ReadBytes("kuvela31.DAT"), head + tail);
}

TEST_F(ShellTest, HelpAsksTheWindowForTheHelpFile) {
  form.herupuClick();
  EXPECT_THAT(window.log, ElementsAre("help"));
}

}  // namespace
}  // namespace kuvela
