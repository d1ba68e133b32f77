// SPDX-License-Identifier: MIT
// The board's keyboard cursor: its moves and edges, where it starts, a stone
// placed by the keys under every rule of a click, the cursor and focus mark
// drawn only while the board has the focus, the board as the last Tab stop,
// and what a screen reader is told of the points and panels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "form_fixture.hpp"
#include "support/board_diagram.hpp"
#include "support/raster_window.hpp"

namespace kuvela {
namespace {

using testing::Diagram;
using testing::LayDiagram;

// Runs the form over a one-problem game, moved by board keys and clicks. A test lays its position
// with Start, plays with Keys or Click, and calls Reveal where White's answer must be out before
// the next step.
struct CursorTest : testing::FormTest {
  void SetUp() override {
    FormTest::SetUp();
    gs.ProblemCount = 1;
    gs.CurrentProblem = 1;
  }

  // The diagram goes into the stored problem, which SetupProblem then sets up for play. The log is
  // cleared last, so that a test sees only what its own keys and clicks cause.
  void Start(const Diagram& rows) {
    // Emptied first, because a test may call Start more than once and no stone of an earlier
    // diagram may remain.
    for (auto& column : gs.ProblemBoards[1])
      for (std::int32_t& cell : column) cell = CellEmpty;
    LayDiagram(gs.ProblemBoards[1], rows);
    form.SetupProblem();
    window.ClearLog();
  }

  void Keys(const std::string& keys) {
    static const std::map<char, BoardKey> kKeys = {{'L', BoardKey::left},
                                                   {'R', BoardKey::right},
                                                   {'U', BoardKey::up},
                                                   {'D', BoardKey::down},
                                                   {'P', BoardKey::place}};
    // True means the key was taken, not that it had an effect: it is expected at an edge and on an
    // occupied point too. A letter outside the table makes at() throw.
    for (char k : keys) EXPECT_TRUE(form.BoardKeyPressed(kKeys.at(k)));
  }

  void Reveal() {
    // The limit of three ticks keeps a timer that stays on from hanging the test.
    for (int i = 0; i < 3 && TimerOn(); ++i) form.Tick();
  }
};

TEST_F(CursorTest, ArrowsMoveTheCursorAndStopAtTheEdges) {
  struct Case {
    const char* keys;
    int x, y;
  };
  // From row 8 seven downs reach 15, and the eighth changes nothing. Presses past an edge are not
  // saved up: in the last case the right key still moves from column 8 to 9, on row 1.
  const Case cases[] = {
      {"", 8, 8},
      {"R", 9, 8},
      {"LLU", 6, 7},
      {"DDDDDDD", 8, 15},
      {"DDDDDDDD", 8, 15},
      {"LLLLLLLLLLLLLLLUUUUUUUUUUUUUUU", 1, 1},
      {"RRRRRRRRRRRRRRRRRRRRDDDDDDDDDDDDDDDDDDDD", 15, 15},
      {"UUUUUUUUUUUUUUUR", 9, 1},
  };
  for (const Case& c : cases) {
    // Setting the problem up again puts the cursor back at (8, 8), so no case inherits the one
    // before.
    Start({{1, 1}, {"."}});
    Keys(c.keys);
    EXPECT_EQ(form.CursorX(), c.x) << c.keys;
    EXPECT_EQ(form.CursorY(), c.y) << c.keys;
  }
}

TEST_F(CursorTest, TheCursorStartsAtTheCentreAndFollowsBlacksLastStone) {
  Start({{1, 1}, {"."}});
  Click(3, 12);
  EXPECT_EQ(form.CursorX(), 3);
  EXPECT_EQ(form.CursorY(), 12);
  // The keys place nothing during the reveal, so Black's second stone has to wait for its end.
  Reveal();
  Keys("RRP");  // Black's second stone, placed by the keys
  EXPECT_EQ(gs.MoveCount, 2);
  EXPECT_EQ(gs.Board[5][12], CellBlack);
  EXPECT_EQ(form.CursorX(), 5);
  form.SetupProblem();
  EXPECT_EQ(form.CursorX(), 8);
  EXPECT_EQ(form.CursorY(), 8);
}

TEST_F(CursorTest, AStonePlacedByTheKeysSolvesAsAClickWould) {
  // clang-format off
  Start({{4, 8}, {
      "B B B B .",
  }});
  // clang-format on
  Keys("P");
  // The four stones fill columns 4 to 7 of row 8, so a stone at the cursor's start, (8, 8), makes
  // five. The outcome is settled before any tick.
  EXPECT_EQ(gs.Outcome, OutcomeSolved);
  EXPECT_EQ(gs.MoveCount, 1);
  Reveal();
  EXPECT_EQ(form.view().Caption(Control::Label2), texts::kSolvedText);
  EXPECT_EQ(form.Announcement(), texts::kSolvedText);
  EXPECT_EQ(gs.Solved[1], 1);
  // The step right leads to an empty point, so that only the finished attempt can refuse the
  // stone.
  Keys("RP");
  EXPECT_EQ(gs.MoveCount, 1) << "the attempt is over: the keys place nothing";
}

TEST_F(CursorTest, TheKeysPlaceNothingWhereAClickWouldPlaceNothing) {
  Start({{8, 8}, {"W"}});
  Keys("P");
  EXPECT_EQ(gs.MoveCount, 0) << "an occupied point";
  EXPECT_THAT(window.log, ::testing::IsEmpty());
  Keys("RP");
  EXPECT_EQ(gs.MoveCount, 1);
  EXPECT_TRUE(TimerOn());
  Keys("RP");
  EXPECT_EQ(gs.MoveCount, 1) << "during the reveal";
  Reveal();
  form.MenuChosen(MenuCommand::sentaku);
  Keys("RP");
  EXPECT_EQ(gs.MoveCount, 1) << "while the list is open";
}

TEST_F(CursorTest, ScreenReaderNamesSayColumnRowAndWhatStandsThere) {
  // clang-format off
  Start({{7, 7}, {
      "B W",
      ". .",
  }});
  // clang-format on
  EXPECT_EQ(form.PointName(7, 7), "7列7行 黒"_cp932);
  EXPECT_EQ(form.PointName(8, 7), "8列7行 白"_cp932);
  EXPECT_EQ(form.PointName(15, 1), "15列1行 空き"_cp932);
  EXPECT_EQ(form.PanelName(Panel::black), "黒 残り4個"_cp932);
  EXPECT_EQ(form.PanelName(Panel::white), "白 残り3個"_cp932);
  Click(1, 1);
  EXPECT_EQ(form.PanelName(Panel::black), "黒 残り3個"_cp932);
  // White's answer is already chosen here, though PointName calls its point empty until the
  // reveal. The check is fatal because the lines below use these coordinates.
  ASSERT_TRUE(IsPlayable(gs.WhiteMoveX, gs.WhiteMoveY));
  const std::string white = form.PointName(gs.WhiteMoveX, gs.WhiteMoveY);
  // Each of these characters takes two bytes in CP932: 空き is the last four bytes, 白 below the last
  // two.
  EXPECT_EQ(white.substr(white.size() - 4), "空き"_cp932) << "White's answer before its reveal";
  EXPECT_EQ(form.Announcement(), "黒二手で四三勝ちは？"_cp932);
  Reveal();
  EXPECT_EQ(form.PanelName(Panel::white), "白 残り2個"_cp932);
  EXPECT_EQ(form.Announcement(),
            form.PointName(gs.WhiteMoveX, gs.WhiteMoveY) + " " + "次はどこかな？"_cp932)
      << "White's answer, where it went";
  const std::string shown = form.PointName(gs.WhiteMoveX, gs.WhiteMoveY);
  EXPECT_EQ(shown.substr(shown.size() - 2), "白"_cp932);
}

// The drawing, in the raster every front end shows.
struct CursorDrawTest : ::testing::Test {
  // Declared before the form, which is constructed from it.
  testing::RasterWindow window;
  testing::TestForm form{window};

  void SetUp() override {
    InitGameState(form.gs());
    form.gs().ProblemCount = 1;
    form.gs().CurrentProblem = 1;
    form.view().SetListener(&window.trace);
    // At height 333 a cell is 19 pixels, so point (x, y) is centred on ((x + 1) * 19, (y + 1) *
    // 19).
    form.Resized(553, 333);
    form.SetupProblem();
    form.DrawBoard();
  }

  std::vector<std::uint32_t> Pixels() const {
    const Raster& r = window.raster;
    return {r.pixels(), r.pixels() + static_cast<std::size_t>(r.width()) * r.height()};
  }
  int Count(Color colour) const {
    int n = 0;
    for (std::uint32_t p : Pixels()) n += (p & 0xFFFFFFu) == colour;
    return n;
  }
};

TEST_F(CursorDrawTest, CursorAndFocusMarkShowOnlyWhileTheBoardHasTheFocus) {
  const std::vector<std::uint32_t> atRest = Pixels();
  // The move counts although nothing is drawn: once the focus comes, the cursor shows at (9, 8),
  // not (8, 8).
  form.BoardKeyPressed(BoardKey::right);
  EXPECT_EQ(Pixels(), atRest) << "no focus, no cursor";

  form.BoardFocusChanged(true);
  // The cursor at (9, 8): the square of lines 9 either side of (190, 171).
  for (auto [x, y] : {std::pair{181, 171}, {199, 171}, {190, 162}, {190, 180}, {181, 162}})
    EXPECT_EQ(window.At(x, y), clCursor) << x << "," << y;
  EXPECT_EQ(window.At(182, 171), clBlack) << "inside it, the grid line";
  // Each side is 19 pixels long, 181 to 199 across, and each corner belongs to two sides: 76 - 4 =
  // 72.
  EXPECT_EQ(Count(clCursor), 4 * 19 - 4);
  // The focus mark 6 pixels outside the board's outline (19 to 322).
  EXPECT_EQ(window.At(13, 100), clFocusMark);
  EXPECT_EQ(window.At(328, 200), clFocusMark);
  EXPECT_EQ(window.At(100, 328), clFocusMark);
  EXPECT_EQ(window.At(14, 100), clWhite);

  form.BoardKeyPressed(BoardKey::down);
  // Row 165 lies between the grid lines at 152 and 171, so the erased left side shows plain yellow
  // here.
  EXPECT_EQ(window.At(181, 165), clYellow) << "the old square is gone";
  EXPECT_EQ(window.At(181, 185), clCursor);
  EXPECT_EQ(Count(clCursor), 4 * 19 - 4);

  form.BoardFocusChanged(false);
  EXPECT_EQ(Pixels(), atRest) << "the board as the mouse has always seen it";
  EXPECT_EQ(Count(clFocusMark), 0);
}

TEST_F(CursorDrawTest, ACursorMovedDuringARevealIsDrawnWhenItEnds) {
  form.BoardFocusChanged(true);
  form.BoardKeyPressed(BoardKey::place);
  // Without a running reveal the unchanged pixels below would prove nothing about the delay.
  ASSERT_TRUE(form.view().TimerEnabled());
  const std::vector<std::uint32_t> before = Pixels();
  form.BoardKeyPressed(BoardKey::up);
  EXPECT_EQ(form.CursorY(), 7);
  EXPECT_EQ(Pixels(), before) << "White's answer is not drawn before its time";
  for (int i = 0; i < 3 && form.view().TimerEnabled(); ++i) form.Tick();
  // The square's left side, sampled 4 pixels above the centre row 152 to keep off the grid line.
  EXPECT_EQ(window.At(171 - 9, 148), clCursor) << "the cursor at (8, 7)";

  // A click moves the cursor to its stone: drawn there once the reveal ends.
  form.MouseDown(MouseButton::mbLeft, 4 * 19, 13 * 19);
  for (int i = 0; i < 3 && form.view().TimerEnabled(); ++i) form.Tick();
  EXPECT_EQ(window.At(4 * 19 - 9, 13 * 19 - 4), clCursor) << "the cursor at (3, 12)";
  EXPECT_EQ(window.At(171 - 9, 148), clYellow) << "and no longer at (8, 7)";
}

}  // namespace
}  // namespace kuvela
