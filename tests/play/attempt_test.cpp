// SPDX-License-Identifier: MIT
// One attempt against the recording window: problem setup, the click on the
// board with White's reply, and the two-tick reveal, with the engine and the
// drawing routines as they are. Client height 333 gives CellSize 19, so grid
// point (x, y) is centred at pixel (19(x + 1), 19(y + 1)).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "files/file_names.hpp"
#include "support/board_diagram.hpp"
#include "tests/core/named_positions.hpp"
#include "tests/play/form_fixture.hpp"

namespace kuvela {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using testing::Diagram;
using testing::LayDiagram;
using testing::With;

const std::string kWave = std::string("wave ") + kSoundFileName;
const std::string kBlackPanel = "panel 332 285 465 323";
const std::string kWhitePanel = "panel 332 19 465 57";

struct AttemptTest : testing::FormTest {
  void SetUp() override {
    FormTest::SetUp();
    gs.ProblemCount = 1;
    gs.CurrentProblem = 1;
  }

  // Puts the diagram as problem n, the rest of its board empty, sets it up
  // and starts a clean log.
  void Start(const Diagram& rows, int n = 1) {
    for (auto& column : gs.ProblemBoards[n])
      for (std::int32_t& cell : column) cell = CellEmpty;
    LayDiagram(gs.ProblemBoards[n], rows);
    if (gs.ProblemCount < n) gs.ProblemCount = n;
    gs.CurrentProblem = n;
    form.SetupProblem();
    window.ClearLog();
  }

  void Tick() { form.Timer1Timer(); }

  // What Black's first stone at (x, y) draws before White's reply shows: the
  // stone, the panel with the three stones left, the sound, the timer.
  static std::vector<std::string> FirstStoneDrawn(int x, int y) {
    return {"black " + std::to_string(x) + " " + std::to_string(y),
            kBlackPanel,
            "black 21 15",
            "black 20 15",
            "black 19 15",
            kWave,
            "timer 1"};
  }

  // After Black's first stone at (x, y): what it drew, the stone and
  // White's answer (wx, wy) on the board and in the state, and the
  // attempt going on.
  void ExpectFirstStoneAnswered(int x, int y, int wx, int wy) {
    EXPECT_THAT(TakeSummary(), ElementsAreArray(FirstStoneDrawn(x, y)));
    EXPECT_EQ(gs.Board[x][y], CellBlack);
    EXPECT_EQ(gs.Board[wx][wy], CellWhite);
    EXPECT_EQ(gs.WhiteMoveX, wx);
    EXPECT_EQ(gs.WhiteMoveY, wy);
    EXPECT_EQ(gs.Outcome, OutcomeContinue);
    EXPECT_EQ(gs.Finished, 0);
  }

  // The two reveal ticks of White's reply at (x, y) to Black's first stone:
  // the stone in aqua, then in white with its panel and sound, the caption
  // and the picture shown.
  void ExpectFirstReplyRevealed(int x, int y, const std::string& caption, const char* picture) {
    const std::string point = std::to_string(x) + " " + std::to_string(y);
    Tick();
    EXPECT_THAT(TakeSummary(), ElementsAre("aqua " + point));
    Tick();
    EXPECT_THAT(TakeSummary(),
                ElementsAre("white " + point, kWhitePanel, "white 20 1", "white 19 1", kWave,
                            "caption Label2 " + caption, "visible Image2 0",
                            std::string("visible ") + picture + " 1", "timer 0"));
  }

  // The log with each stone as "black 8 8", "white 8 9" or "aqua 8 9" (its
  // colour and grid point), its gleam left out.
  std::vector<std::string> Summary() const {
    std::vector<std::string> out;
    for (const std::string& line : window.log) {
      if (line.rfind("stone ", 0) == 0) {
        std::istringstream in(line.substr(6));
        std::string colour;
        int cx, cy;
        in >> colour >> cx >> cy;
        out.push_back(colour + " " + std::to_string(cx / kCell - 1) + " " +
                      std::to_string(cy / kCell - 1));
        continue;
      }
      out.push_back(line);
    }
    return out;
  }

  std::vector<std::string> TakeSummary() {
    std::vector<std::string> s = Summary();
    window.ClearLog();
    return s;
  }
};

int CountCells(const GameState& gs, std::int32_t code) {
  int n = 0;
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y) n += gs.Board[x][y] == code;
  return n;
}

bool BorderIntact(const GameState& gs) {
  for (int i = 0; i < kBoardCells; ++i) {
    if (gs.Board[i][0] != CellBorder || gs.Board[i][16] != CellBorder ||
        gs.Board[0][i] != CellBorder || gs.Board[16][i] != CellBorder)
      return false;
  }
  return true;
}

// ---------------------------------------------------------------- setup

TEST_F(AttemptTest, SetupResetsTheAttemptAndIssuesItsOperationsInOrder) {
  // clang-format off
  const Diagram position = {{3, 2}, {
      "B . .",
      ". 9 .",
      ". . 16",
  }};
  // clang-format on
  LayDiagram(gs.ProblemBoards[3], position);
  gs.ProblemCount = 3;
  gs.CurrentProblem = 3;
  gs.Notes[3] = "note three";
  gs.Board[9][9] = CellBlack;  // left over from the last attempt
  gs.MoveCount = 3;
  gs.Finished = true;
  gs.RevealTick = 2;
  gs.Outcome = OutcomeDoubleFour;
  gs.HintShown = true;
  form.EndStoneX = 6;
  form.EndStoneY = 7;
  form.Image1 = Control::Image4;
  form.view().SetTimerEnabled(true);
  window.ClearLog();

  form.SetupProblem();

  EXPECT_THAT(window.log,
              ElementsAre("timer 0", "visible Label2 0", "visible Label1 0", "visible Label3 0",
                          "caption Label2 黒二手で四三勝ちは？"_cp932,
                          "caption Label1 第3問:--------"_cp932, "caption Label3 note three",
                          "visible Image4 0", "visible Label1 1", "visible Label2 1",
                          "visible Label3 1", "visible Image2 1"));
  EXPECT_EQ(form.Image1, Control::Image2);
  EXPECT_EQ(gs.MoveCount, 0);
  EXPECT_EQ(gs.Finished, 0);
  EXPECT_EQ(gs.RevealTick, 0);
  EXPECT_EQ(gs.Outcome, OutcomeContinue);
  EXPECT_EQ(gs.HintShown, 0);
  EXPECT_EQ(form.EndStoneX, 0);
  EXPECT_EQ(form.EndStoneY, 0);
  EXPECT_EQ(gs.Board[9][9], CellEmpty);
  EXPECT_EQ(gs.Board[3][2], CellBlack);
  EXPECT_EQ(gs.Board[4][3], CellWhiteAlt);
  EXPECT_EQ(gs.Board[5][4], 16);
  EXPECT_TRUE(BorderIntact(gs));
}

TEST_F(AttemptTest, TitleLineJoinsNumberMarkAndAuthor) {
  struct Case {
    int n;
    const char* mark;
    const char* author;
    const char* title;
  };
  const Case cases[] = {
      {3, MarkUnsolved, "", "第3問:--------"_cp932},
      {12, MarkSolved, "作者不明"_cp932, "第12問:正解済み 作者不明"_cp932},
      {105, MarkUnsolved, "A", "第105問:-------- A 作"_cp932},
      {109, MarkSolved, "ゾロ"_cp932, "第109問:正解済み ゾロ 作"_cp932},
      // Compared byte for byte: a trailing space makes it an ordinary name.
      {1, MarkUnsolved, "作者不明 "_cp932, "第1問:-------- 作者不明  作"_cp932},
      // Any token the progress file held is shown as it is.
      {7, "abc", "", "第7問:abc"_cp932},
  };
  for (const Case& c : cases) {
    gs.CurrentProblem = c.n;
    gs.Marks[c.n] = c.mark;
    gs.Authors[c.n] = c.author;
    form.SetupProblem();
    EXPECT_EQ(window.captions[Control::Label1], c.title) << "problem " << c.n;
  }
}

// ------------------------------------------------------- which clicks count

TEST_F(AttemptTest, ClickPixelsMapToTheNearestGridPoint) {
  // Each point owns X from 19(x + 0.5) inclusive to 19(x + 1.5) exclusive.
  struct Case {
    int pixel;
    int point;  // 0: refused
  };
  const Case cases[] = {{-30, 0}, {-10, 0},  {0, 0},    {28, 0},   {29, 1},  {47, 1}, {48, 2},
                        {171, 8}, {294, 14}, {295, 15}, {313, 15}, {314, 0}, {400, 0}};
  Start({});
  for (bool alongX : {true, false}) {
    for (const Case& c : cases) {
      form.SetupProblem();
      window.ClearLog();
      const int other = 171;  // centre of row or column 8
      if (alongX) {
        form.PlayBlackMove(c.pixel, other);
      } else {
        form.PlayBlackMove(other, c.pixel);
      }
      const std::string where = (alongX ? "X = " : "Y = ") + std::to_string(c.pixel);
      if (c.point == 0) {
        EXPECT_TRUE(window.log.empty()) << where;
        EXPECT_EQ(gs.MoveCount, 0) << where;
        continue;
      }
      ASSERT_FALSE(Summary().empty()) << where;
      const std::string stone =
          alongX ? "black " + std::to_string(c.point) + " 8" : "black 8 " + std::to_string(c.point);
      EXPECT_EQ(Summary().front(), stone) << where;
      EXPECT_EQ(gs.MoveCount, 1) << where;
    }
  }
}

TEST_F(AttemptTest, EveryMouseButtonPlacesAStone) {
  for (MouseButton button : {MouseButton::mbLeft, MouseButton::mbRight, MouseButton::mbMiddle}) {
    Start({});
    form.FormMouseDown(button, 9 * kCell, 9 * kCell);
    EXPECT_EQ(gs.MoveCount, 1);
    EXPECT_EQ(gs.Board[8][8], CellBlack);
  }
}

TEST_F(AttemptTest, RefusedClicksLeaveNoTrace) {
  const Diagram position = {{2, 2}, {"B W 9 5"}};
  struct Case {
    const char* name;
    int x, y;
    void (*prepare)(AttemptTest&);
  };
  const Case cases[] = {
      {"attempt over", 8, 8, [](AttemptTest& t) { t.gs.Finished = true; }},
      {"reveal running", 8, 8, [](AttemptTest& t) { t.form.view().SetTimerEnabled(true); }},
      {"list shown", 8, 8,
       [](AttemptTest& t) { t.form.view().SetVisible(Control::ListBox1, true); }},
      {"black stone", 2, 2, [](AttemptTest&) {}},
      {"white stone", 3, 2, [](AttemptTest&) {}},
      {"problem's white stone", 4, 2, [](AttemptTest&) {}},
      {"other code below 10", 5, 2, [](AttemptTest&) {}},
      {"client too low for a grid", 8, 8, [](AttemptTest& t) { t.form.Resized(553, 16); }},
  };
  for (const Case& c : cases) {
    Start(position);
    c.prepare(*this);
    window.ClearLog();
    GameState before = gs;
    Click(c.x, c.y);
    if (form.layout().cell == 0) form.PlayBlackMove(0, 0);
    EXPECT_TRUE(window.log.empty()) << c.name;
    EXPECT_EQ(gs.MoveCount, 0) << c.name;
    EXPECT_TRUE(std::equal(&before.Board[0][0], &before.Board[0][0] + kBoardCells * kBoardCells,
                           &gs.Board[0][0]))
        << c.name;
    form.view().SetTimerEnabled(false);
    form.view().SetVisible(Control::ListBox1, false);
    gs.Finished = false;
    form.Resized(553, 333);
  }
}

// ------------------------------------------------- an accepted click, outcome 0

TEST_F(AttemptTest, AcceptedClickDrawsCountsPlaysAndStartsTheReveal) {
  Start({});
  Click(8, 8);

  // Black's panel drawn again whole, as a panel (yellow in its outline),
  // right after the stone and before its remaining stones.
  const auto panel = std::find(window.log.begin(), window.log.end(), kBlackPanel);
  ASSERT_NE(panel, window.log.end());
  ASSERT_GE(panel - window.log.begin(), 1);
  EXPECT_EQ(panel[-1].rfind("stone black 171 171 9 ", 0), 0u) << panel[-1];

  ExpectFirstStoneAnswered(8, 8, 8, 9);
  EXPECT_EQ(gs.RevealTick, 0);

  Tick();
  EXPECT_THAT(TakeSummary(), ElementsAre("aqua 8 9"));
  EXPECT_TRUE(TimerOn());
  Click(10, 10);  // locked while the reveal runs
  EXPECT_TRUE(window.log.empty());

  Tick();
  EXPECT_THAT(TakeSummary(), ElementsAre("white 8 9", kWhitePanel, "white 20 1", "white 19 1",
                                         kWave, "caption Label2 次はどこかな？"_cp932,
                                         "visible Image2 0", "visible Image3 1", "timer 0"));
  EXPECT_EQ(gs.RevealTick, 2);
  EXPECT_EQ(form.Image1, Control::Image3);

  Click(10, 10);
  EXPECT_EQ(gs.MoveCount, 2);
}

TEST_F(AttemptTest, SoundOffPlaysNothingAndSwitchingDuringTheRevealCounts) {
  Start({});
  form.view().SetChecked(MenuItem::son, false);
  form.view().SetChecked(MenuItem::soff, true);
  Play(8, 8);
  EXPECT_EQ(std::count(window.log.begin(), window.log.end(), kWave), 0);

  // The mark is read when tick 2 comes.
  window.ClearLog();
  Click(10, 10);
  Tick();
  form.view().SetChecked(MenuItem::son, true);
  Tick();
  EXPECT_EQ(std::count(window.log.begin(), window.log.end(), kWave), 1);
}

TEST_F(AttemptTest, WaitingPictureAlternatesAndPanelsEmptyOverAWholeAttempt) {
  Start({});
  const Control expected[] = {Control::Image3, Control::Image2, Control::Image3};
  const int rows[] = {1, 5, 9};
  for (int i = 0; i < 3; ++i) {
    window.ClearLog();
    Play(1, rows[i]);
    EXPECT_EQ(form.Image1, expected[i]) << "after White's reply " << i + 1;
    EXPECT_EQ(gs.Outcome, OutcomeContinue);
  }
  // White's third reply leaves its panel empty.
  const std::vector<std::string> third = Summary();
  const auto panel = std::find(third.begin(), third.end(), kWhitePanel);
  ASSERT_NE(panel, third.end());
  EXPECT_EQ(*(panel + 1), kWave);

  // The fourth stone makes no five: recorded, and the attempt is over.
  window.ClearLog();
  Click(1, 13);
  EXPECT_THAT(TakeSummary(), ElementsAre("black 1 13", kBlackPanel, kWave, "timer 1"));
  EXPECT_EQ(gs.Board[1][13], CellBlack);
  EXPECT_EQ(gs.Finished, 1);
  EXPECT_EQ(gs.Outcome, OutcomeStonesExceeded);
  EXPECT_EQ(CountCells(gs, CellWhite), 3);
  Tick();
  EXPECT_THAT(TakeSummary(), ElementsAre("caption Label2 珠数オーバーです"_cp932,
                                         "visible Image3 0", "visible Image4 1", "timer 0"));
  Click(3, 3);
  EXPECT_TRUE(window.log.empty());
}

// ------------------------------------------------------ outcomes 1 to 6

TEST_F(AttemptTest, WhiteFiveIsRevealedOverTwoTicksAndEndsTheAttempt) {
  Start({{4, 3}, {"W W W W"}});
  Click(8, 8);
  EXPECT_THAT(TakeSummary(), ElementsAreArray(FirstStoneDrawn(8, 8)));
  EXPECT_EQ(gs.Outcome, OutcomeWhiteFive);
  EXPECT_EQ(gs.Finished, 1);
  EXPECT_EQ(gs.Board[3][3], CellWhite);

  ExpectFirstReplyRevealed(3, 3, "白五連です"_cp932, "Image4");
  Click(10, 10);
  EXPECT_TRUE(window.log.empty());
}

TEST_F(AttemptTest, StonesThatEndTheAttemptGetTheirVerdictOnTheFirstTick) {
  const Diagram five = {{4, 8}, {"B B B B"}};
  // clang-format off
  const Diagram doubleThree = {{6, 6}, {
      ". . B",
      ". . B",
      "B B .",
  }};
  const Diagram doubleFour = {{5, 5}, {
      ". . . B",
      ". . . B",
      ". . . B",
      "B B B .",
  }};
  // clang-format on
  const Diagram overline = {{3, 8}, {"B B B . B B"}};
  struct Case {
    const char* name;
    const Diagram* rows;
    int x;
    int earlierMoves;  // stones already played in this attempt
    int outcome;
    const char* verdict;
    Control picture;
  };
  const Case cases[] = {
      {"five", &five, 8, 0, OutcomeSolved, "正解です"_cp932, Control::Image5},
      {"five with the fourth stone", &five, 8, 3, OutcomeSolved, "正解です"_cp932, Control::Image5},
      {"double three", &doubleThree, 8, 0, OutcomeDoubleThree, "三々禁です"_cp932, Control::Image4},
      {"double three as the fourth stone", &doubleThree, 8, 3, OutcomeDoubleThree,
       "三々禁です"_cp932, Control::Image4},
      {"double four", &doubleFour, 8, 1, OutcomeDoubleFour, "四々禁です"_cp932, Control::Image4},
      {"overline", &overline, 6, 2, OutcomeOverline, "長連禁です"_cp932, Control::Image4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(*c.rows);
    gs.MoveCount = c.earlierMoves;
    gs.WhiteMoveX = 2;  // White's previous reply, untouched by a terminal stone
    gs.WhiteMoveY = 3;
    const int whiteBefore = CountCells(gs, CellWhite);

    Click(c.x, 8);
    std::vector<std::string> expected = {"black " + std::to_string(c.x) + " 8", kBlackPanel};
    for (int i = 1; i <= 4 - gs.MoveCount; ++i)
      expected.push_back("black " + std::to_string(22 - i) + " 15");
    expected.push_back(kWave);
    expected.push_back("timer 1");
    EXPECT_THAT(TakeSummary(), ElementsAreArray(expected));
    EXPECT_EQ(gs.MoveCount, c.earlierMoves + 1);
    EXPECT_EQ(gs.Outcome, c.outcome);
    EXPECT_EQ(gs.Finished, 1);
    EXPECT_EQ(gs.Board[c.x][8], CellEmpty);
    EXPECT_EQ(CountCells(gs, CellWhite), whiteBefore);
    EXPECT_EQ(gs.WhiteMoveX, 2);
    EXPECT_EQ(gs.WhiteMoveY, 3);
    EXPECT_EQ(form.EndStoneX, c.x);
    EXPECT_EQ(form.EndStoneY, 8);

    Tick();
    EXPECT_THAT(
        TakeSummary(),
        ElementsAre(std::string("caption Label2 ") + c.verdict, "visible Image2 0",
                    std::string("visible ") + testing::ControlName(c.picture) + " 1", "timer 0"));

    // A repaint keeps the stone the user played.
    form.DrawBoard();
    const std::vector<std::string> repaint = TakeSummary();
    EXPECT_NE(std::find(repaint.begin(), repaint.end(), "black " + std::to_string(c.x) + " 8"),
              repaint.end());

    Click(12, 12);
    EXPECT_TRUE(window.log.empty());
  }
}

TEST_F(AttemptTest, OnlyTheFirstSolveMarksTheProblem) {
  const Diagram five = {{2, 2}, {"B B B B"}};
  Start(five);
  gs.Dirty = false;
  Click(6, 2);
  EXPECT_EQ(gs.Outcome, OutcomeSolved);
  EXPECT_EQ(gs.Solved[1], 1);
  EXPECT_EQ(gs.Dirty, 1);
  EXPECT_EQ(gs.Marks[1], "正解済み"_cp932);
  EXPECT_EQ(gs.Marks[1], "\x90\xB3\x89\xF0\x8D\xCF\x82\xDD");
  // The title keeps the old mark until the next setup.
  for (const std::string& line : window.log) EXPECT_NE(line.rfind("caption Label1", 0), 0u);
  Tick();
  EXPECT_EQ(window.captions[Control::Label1], "第1問:--------"_cp932);
  form.SetupProblem();
  EXPECT_EQ(window.captions[Control::Label1], "第1問:正解済み"_cp932);

  // Solved already: nothing changes, even a mark the file left differently.
  gs.Marks[1] = MarkUnsolved;
  gs.Dirty = false;
  Click(6, 2);
  EXPECT_EQ(gs.Outcome, OutcomeSolved);
  EXPECT_EQ(gs.Solved[1], 1);
  EXPECT_EQ(gs.Dirty, 0);
  EXPECT_EQ(gs.Marks[1], MarkUnsolved);
}

// ------------------------------------------- scripted answers, normalisation

// clang-format off
const Diagram kScripted = {{3, 3}, {
    "9 . . . . .",
    ". . . . . .",
    ". . 100 . . .",
    ". . . . . .",
    ". . . . . .",
    ". . . . . 16",
}};
// clang-format on

TEST_F(AttemptTest, ScriptedFirstAnswerIsPlayedWithoutJudging) {
  Start(kScripted);
  Click(8, 8);
  ExpectFirstStoneAnswered(8, 8, 1, 1);
  // Left for the next stone's normalisation.
  EXPECT_EQ(gs.Board[5][5], 100);
  EXPECT_EQ(gs.Board[3][3], CellWhiteAlt);

  ExpectFirstReplyRevealed(1, 1, "次はどこかな？"_cp932, "Image3");

  // The second stone on a scripted point is an ordinary stone: the code
  // (an answer at (6, 10)) is cleared and White answers by its ladder.
  Click(5, 5);
  EXPECT_EQ(gs.Board[5][5], CellBlack);
  EXPECT_EQ(gs.Board[3][3], CellWhite);
  EXPECT_EQ(gs.Board[6][10], CellEmpty);
  EXPECT_EQ(gs.WhiteMoveX, 8);
  EXPECT_EQ(gs.WhiteMoveY, 9);
  EXPECT_EQ(CountCells(gs, CellWhiteAlt), 0);
}

TEST_F(AttemptTest, FirstStoneOnAnEmptyPointClearsTheScriptBeforeJudging) {
  Start(kScripted);
  Click(12, 12);
  EXPECT_EQ(gs.Board[12][12], CellBlack);
  EXPECT_EQ(gs.Board[3][3], CellWhite);
  EXPECT_EQ(gs.Board[5][5], CellEmpty);
  EXPECT_EQ(gs.Board[1][1], CellEmpty);
  EXPECT_EQ(gs.Board[8][8], CellWhite);  // the ladder's fallback, not the script
  EXPECT_EQ(gs.WhiteMoveX, 8);
  EXPECT_EQ(gs.WhiteMoveY, 8);
}

TEST_F(AttemptTest, ScriptedCodesThatNameNoFreePointAreJudgedLikeAnEmptyPoint) {
  // White's problem stone at (3, 3), a black stone at (2, 4), another
  // scripted point at (5, 5); the code under test sits at (8, 8).
  struct Case {
    int code;
    const char* names;
    int whiteX, whiteY;  // where White answers
  };
  const Case cases[] = {
      {10, "(0, 10) on the border", 8, 9},
      {15, "(0, 15) on the border", 8, 9},
      {241, "(16, 1) on the border", 8, 9},
      {255, "(16, 15) on the border", 8, 9},
      {1000, "(66, 10) off the board", 8, 9},
      {128, "the clicked point (8, 8)", 8, 9},
      {48, "White's stone at (3, 3)", 8, 9},
      {34, "the black stone at (2, 4)", 8, 9},
      {80, "the scripted point (5, 5), which is empty", 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    // clang-format off
    const Diagram rows = With({{2, 3}, {
        ". 9",
        "B .",
        ". . . 100",
    }}, {{8, 8, c.code}});
    // clang-format on
    Start(rows);
    Click(8, 8);
    EXPECT_EQ(gs.Board[8][8], CellBlack);
    EXPECT_EQ(gs.Board[2][4], CellBlack);
    EXPECT_EQ(gs.WhiteMoveX, c.whiteX);
    EXPECT_EQ(gs.WhiteMoveY, c.whiteY);
    EXPECT_EQ(gs.Board[c.whiteX][c.whiteY], CellWhite);
    EXPECT_EQ(gs.Outcome, OutcomeContinue);
    EXPECT_TRUE(BorderIntact(gs));
    ASSERT_EQ(gs.ProblemCount, 1);
  }
}

// ------------------------------------------------ White finds no point

TEST_F(AttemptTest, NoWhiteReplyRevealsThePromptWithoutAStone) {
  // The fallback quarter is full, and no line in it runs longer than two,
  // so no step of White's ladder finds a point.
  Start(With(testing::kFullQuarter, {{8, 8, CellBlack}}));
  gs.WhiteMoveX = 4;
  gs.WhiteMoveY = 4;
  const int whiteBefore = CountCells(gs, CellWhite);
  Click(1, 1);
  EXPECT_EQ(gs.Outcome, OutcomeContinue);
  EXPECT_EQ(gs.Finished, 0);
  EXPECT_EQ(gs.WhiteMoveX, 0);
  EXPECT_EQ(gs.WhiteMoveY, 0);
  EXPECT_EQ(CountCells(gs, CellWhite), whiteBefore);
  EXPECT_TRUE(BorderIntact(gs));
  window.ClearLog();

  Tick();
  EXPECT_TRUE(window.log.empty());
  Tick();
  EXPECT_THAT(TakeSummary(), ElementsAre(kWhitePanel, "white 20 1", "white 19 1",
                                         "caption Label2 次はどこかな？"_cp932, "visible Image2 0",
                                         "visible Image3 1", "timer 0"));
  Click(2, 2);
  EXPECT_EQ(gs.MoveCount, 2);
}

}  // namespace
}  // namespace kuvela
