// The first paint and the ways out, on real files in a temporary working
// directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "play/form.hpp"
#include "support/recording_window.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using testing::ProcessEnded;
using testing::RecordingWindow;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteLines(const fs::path& p, const std::vector<std::string>& lines) {
  std::ofstream out(p, std::ios::binary);
  for (const auto& l : lines) out << l << "\r\n";
}

// One problem record: the board rows are a diagram of the upper rows, "X"
// black, "O" white, the rest of the board empty.
std::vector<std::string> Record(const std::string& heading, const std::vector<std::string>& rows) {
  std::vector<std::string> r = {heading, "note", "hint"};
  for (int y = 0; y < 15; ++y) {
    std::string row;
    std::istringstream in(y < static_cast<int>(rows.size()) ? rows[y] : "");
    std::string cell;
    int x = 0;
    while (in >> cell) {
      row += cell == "X" ? "001" : cell == "O" ? "002" : "000";
      ++x;
    }
    for (; x < 15; ++x) row += "000";
    r.push_back(row);
  }
  return r;
}

int IndexOf(const std::vector<std::string>& log, const std::string& prefix) {
  for (int i = 0; i < static_cast<int>(log.size()); ++i)
    if (log[i].rfind(prefix, 0) == 0) return i;
  return -1;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kuvela-shell-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = fs::current_path();
    fs::current_path(dir_);
    form.FormCreate();
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }

  void WriteCollection(int problems) {
    std::vector<std::string> lines;
    for (int k = 1; k <= problems; ++k) {
      auto r = Record("No." + std::to_string(k) + "[A]", {". . .", ". X ."});
      lines.insert(lines.end(), r.begin(), r.end());
    }
    WriteLines("kuvela31.PZL", lines);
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

  fs::path dir_, old_;
  RecordingWindow window;
  Form form{window};
};

TEST_F(ShellTest, MissingProblemFileIsReportedOverTheDrawnBoardThenEnds) {
  EXPECT_TRUE(Ends([&] { form.FormPaint(); }));
  const auto& log = window.log;
  const int setup = IndexOf(log, "caption Label1 第1問:");
  const int drawn = IndexOf(log, "rect 0 0 553 333");
  const int message = IndexOf(log, "message ");
  ASSERT_GE(setup, 0);
  ASSERT_GE(drawn, 0);
  EXPECT_LT(setup, drawn);
  EXPECT_LT(drawn, message);
  EXPECT_EQ(log[message], "message Kuvela|0|問題ファイルが見つかりません");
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
  const int stone = IndexOf(log, "ellipse 48 48 66 66");
  const int message = IndexOf(log, "message ");
  ASSERT_GE(stone, 0);
  EXPECT_LT(stone, message);
  EXPECT_EQ(log[message], "message Kuvela|0|データファイルが異常です");
  EXPECT_EQ(log.back(), "exit");
}

TEST_F(ShellTest, GoodLoadStartsAtFirstUnsolvedAndLaterPaintsOnlyDraw) {
  WriteCollection(3);
  WriteLines("kuvela31.DAT", {"--------", "正解済み", "--------", "--------"});
  form.gs().Dirty = 1;
  form.gs().HintShown = 1;
  EXPECT_FALSE(Ends([&] { form.FormPaint(); }));
  const GameState& g = form.gs();
  EXPECT_EQ(g.Started, 1);
  EXPECT_EQ(g.LoadStatus, LoadOk);
  EXPECT_EQ(g.CurrentProblem, 2);
  EXPECT_EQ(g.Dirty, 0);
  EXPECT_EQ(g.HintShown, 0);
  EXPECT_EQ(window.captions[Control::Label1], "第2問:-------- A 作");
  EXPECT_EQ(IndexOf(window.log, "message "), -1);

  // A later paint never reloads: the files may even be gone.
  fs::remove("kuvela31.PZL");
  fs::remove("kuvela31.DAT");
  window.ClearLog();
  EXPECT_FALSE(Ends([&] { form.FormPaint(); }));
  EXPECT_EQ(IndexOf(window.log, "caption "), -1);
  EXPECT_EQ(IndexOf(window.log, "message "), -1);
  EXPECT_EQ(window.log.front(), "pen style clear");
}

TEST_F(ShellTest, EveryProblemSolvedStartsAtProblemOne) {
  WriteCollection(2);
  WriteLines("kuvela31.DAT", {"--------", "正解済み", "正解済み"});
  EXPECT_FALSE(Ends([&] { form.FormPaint(); }));
  EXPECT_EQ(form.gs().CurrentProblem, 1);
}

// The quit paths: whether they ask, save and end, by Dirty and the answer.
struct QuitCase {
  const char* name;
  void (Form::*handler)();
  int dirty;
  int answer;  // for the Quit button's question; 0: no question expected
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
  form.gs().Solved[2] = 1;  // a solve that only a save would record
  form.gs().Dirty = k.dirty;
  if (k.answer) window.answers.push_back(k.answer);
  window.ClearLog();

  EXPECT_EQ(Ends([&] { (form.*k.handler)(); }), k.ends);
  const std::string after = ReadAll("kuvela31.DAT");
  EXPECT_EQ(after != before, k.saves) << after;
  if (k.saves) {
    EXPECT_EQ(after, "--------\r\n--------\r\n正解済み\r\n");
  }
  if (k.answer) {
    EXPECT_EQ(window.log.front(), "message Kuvela|23|データをセーブしますか？");
  } else {
    EXPECT_EQ(IndexOf(window.log, "message "), -1);
  }
  if (!k.ends) {
    EXPECT_EQ(form.gs().Dirty, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, QuitPaths,
    ::testing::Values(QuitCase{"MenuClean", &Form::owariClick, 0, 0, false, true},
                      QuitCase{"MenuDirty", &Form::owariClick, 1, 0, true, true},
                      QuitCase{"CloseClean", &Form::FormCloseQuery, 0, 0, false, true},
                      QuitCase{"CloseDirty", &Form::FormCloseQuery, 1, 0, true, true},
                      QuitCase{"ButtonClean", &Form::Button4Click, 0, 0, false, true},
                      QuitCase{"ButtonYes", &Form::Button4Click, 1, IDYES, true, true},
                      QuitCase{"ButtonNo", &Form::Button4Click, 1, IDNO, false, true},
                      QuitCase{"ButtonCancel", &Form::Button4Click, 1, IDCANCEL, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShellTest, HelpAsksTheWindowForTheHelpFile) {
  form.herupuClick();
  EXPECT_THAT(window.log, ElementsAre("help"));
}

}  // namespace
}  // namespace kuvela
