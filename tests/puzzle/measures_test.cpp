// SPDX-License-Identifier: MIT
// What the measures find on positions small enough to count by hand.
#include "puzzle/measures.hpp"

#include <gtest/gtest.h>

#include "puzzle/checker.hpp"
#include "tests/puzzle/fixtures.hpp"

namespace kuvela::puzzle {
namespace {

using testing::CellsFromDiagram;
using testing::kFourThenFourThree;

std::vector<Point> Sorted(std::vector<Point> v) {
  std::sort(v.begin(), v.end(),
            [](const Point& a, const Point& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
  return v;
}

TEST(MeasureProblem, CountsTheStonesTheKeyAndItsForcedAnswer) {
  const ProblemMeasures m = MeasureProblem(CellsFromDiagram(kFourThenFourThree), 1);
  EXPECT_EQ(m.black_stones, 7);
  EXPECT_EQ(m.white_stones, 5);  // every 9 a white stone
  // Nothing next to (5,3), (6,8), (10,6) and (15,1); a chain of stones at
  // most two points apart runs from (15,1) down to (5,3) and (6,8).
  EXPECT_EQ(Sorted(m.isolated), (std::vector<Point>{{5, 3}, {6, 8}, {10, 6}, {15, 1}}));
  EXPECT_EQ(m.groups, 1);
  EXPECT_EQ(m.edge_stones, (std::vector<Point>{{15, 1}}));
  ASSERT_TRUE(m.unique_key());
  EXPECT_EQ(m.key, (Point{11, 5}));
  EXPECT_EQ(m.key_kind, KeyKind::kFour);
  EXPECT_EQ(m.key_dir, 4);
  EXPECT_FALSE(m.key_on_edge);
  EXPECT_EQ(m.forced_answer, (Point{14, 2}));
  // After the block, (9,5) is the four in row 5 and the three on the
  // up-right diagonal through (8,6) and (6,8).
  EXPECT_NE(std::find(m.four_three_points.begin(), m.four_three_points.end(), Point{9, 5}),
            m.four_three_points.end());
  EXPECT_EQ(m.four_three, (Point{9, 5}));
  EXPECT_EQ(m.defences, 1);  // only the block holds off the five
  EXPECT_EQ(m.program_wins, (std::vector<Point>{{11, 5}}));
  EXPECT_FALSE(m.wasted_first_move_wins());
  EXPECT_TRUE(m.idle_measured);
  EXPECT_GT(m.sound_nodes, 0);
  for (const Decoy& d : m.decoys) {
    EXPECT_FALSE(d.p == m.key);
    EXPECT_GE(d.refutations, 0);
    // A four leaves White one answer, and it holds, or the decoy would win.
    if (d.four) {
      EXPECT_EQ(d.refutations, 1) << PointText(d.p);
    }
  }
}

TEST(MeasureProblem, AStoneFarFromThePlayIsIsolatedAGroupOfItsOwnAndChangesNothing) {
  Cells cells = CellsFromDiagram(kFourThenFourThree);
  cells[1][15] = CellWhiteAlt;
  const ProblemMeasures m = MeasureProblem(cells, 1);
  EXPECT_EQ(m.white_stones, 6);
  EXPECT_EQ(m.groups, 2);
  EXPECT_NE(std::find(m.isolated.begin(), m.isolated.end(), Point{1, 15}), m.isolated.end());
  EXPECT_EQ(m.edge_stones, (std::vector<Point>{{1, 15}, {15, 1}}));
  ASSERT_TRUE(m.unique_key());
  EXPECT_NE(std::find(m.idle_whites.begin(), m.idle_whites.end(), Point{1, 15}),
            m.idle_whites.end());
  // The four at (14,2) takes (11,5) from Black: White's one answer is the
  // key's point, and it holds.
  const auto four = std::find_if(m.decoys.begin(), m.decoys.end(), [](const Decoy& d) {
    return d.p == Point{14, 2};
  });
  ASSERT_NE(four, m.decoys.end());
  EXPECT_TRUE(four->four);
  EXPECT_EQ(four->refutations, 1);
}

// Problem 23 of the first collection without its white stone at (2,12): the
// key is still only the four in column 7 (White must take (7,10)), but
// against the program's White the open three (4,12) in row 12 wins too.
// clang-format off
const kuvela::testing::Diagram kWastedFirstMove = {{2, 7}, {
    ". . . . . W . . . .",
    ". . . . . B . . . .",
    ". . . . . B . . . .",
    ". . . . . . . . . .",
    ". . . . . B . . . .",
    ". B . B . . W . . .",
    ". . . B . W . . . W",
    ". . . . . . W . . .",
}};
// clang-format on

TEST(MeasureProblem, AFirstMoveThatBeatsOnlyTheProgramsWhiteIsAWastedWin) {
  const ProblemMeasures m = MeasureProblem(CellsFromDiagram(kWastedFirstMove), 1);
  ASSERT_TRUE(m.unique_key());
  EXPECT_EQ(m.key, (Point{7, 12}));
  EXPECT_EQ(m.key_kind, KeyKind::kFour);
  EXPECT_EQ(m.key_dir, 2);
  EXPECT_EQ(m.forced_answer, (Point{7, 10}));
  EXPECT_EQ(m.program_wins, (std::vector<Point>{{4, 12}, {7, 12}}));
  EXPECT_TRUE(m.wasted_first_move_wins());
  MeasureOptions key_only;
  key_only.program_all_moves = false;
  EXPECT_FALSE(
      MeasureProblem(CellsFromDiagram(kWastedFirstMove), 1, key_only).wasted_first_move_wins());
}

// Turned or mirrored by symmetry s, then moved so that the stones' corner
// is (2, 2).
Cells Moved(const Cells& c, int s) {
  Cells t{};
  int minx = kBoardSize, miny = kBoardSize;
  for (int pass = 0; pass < 2; ++pass) {
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        if (c[x][y] == CellEmpty) continue;
        int u = s & 1 ? kBoardSize + 1 - x : x;
        int v = s & 2 ? kBoardSize + 1 - y : y;
        if (s & 4) std::swap(u, v);
        if (pass == 0) {
          minx = std::min(minx, u);
          miny = std::min(miny, v);
        } else {
          t[u - minx + 2][v - miny + 2] = c[x][y];
        }
      }
    }
  }
  return t;
}

TEST(ShapeKey, SameForTheShapeTurnedMirroredAndMovedAndNoOtherShape) {
  const Cells a = CellsFromDiagram(kFourThenFourThree);
  const std::string key = ShapeKey(a);
  for (int s = 0; s < 8; ++s) EXPECT_EQ(ShapeKey(Moved(a, s)), key) << s;
  Cells other = a;
  other[5][3] = CellEmpty;
  EXPECT_NE(ShapeKey(other), key);
  // Near repeats are compared with the keys on one point.
  const Cells moved = Moved(a, 5);
  Cells mark = a;
  for (auto& column : mark)
    for (auto& v : column) v = v == CellEmpty ? CellEmpty : CellWhite;
  mark[11][5] = CellBlack;
  const Cells moved_mark = Moved(mark, 5);
  Point moved_key;
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (moved_mark[x][y] == CellBlack) moved_key = {x, y};
  EXPECT_EQ(AlignedDifference(a, {11, 5}, moved, moved_key), 0);
  EXPECT_EQ(AlignedDifference(a, {11, 5}, other, {11, 5}), 1);
  Cells two = other;
  two[10][6] = CellBlack;  // a white stone turned black: one point more
  EXPECT_TRUE(NearRepeat(a, {11, 5}, two, {11, 5}));
  two[6][8] = CellEmpty;
  EXPECT_FALSE(NearRepeat(a, {11, 5}, two, {11, 5}));
  // The same stones around another key are not a repeat of this problem.
  EXPECT_GT(AlignedDifference(a, {11, 5}, a, {9, 5}), 2);
}

}  // namespace
}  // namespace kuvela::puzzle

namespace kuvela::puzzle {
namespace {

using kuvela::testing::TempFolder;
using testing::FixtureProblem;

// A file of the fixture and the same shape turned and moved: each problem
// is sound with one key, so only warnings are found, and only when asked.
TEST(CheckWarnings, NameTheStonesAndTheRepeatedShapeAndLeaveTheErrorsAlone) {
  TempFolder dir;
  Problem moved = FixtureProblem(2);
  moved.cells = Moved(moved.cells, 5);
  ASSERT_TRUE(WriteFile(dir / "c.PZL", FormatCollection({FixtureProblem(1), moved})));
  EXPECT_TRUE(CheckCollection(dir / "c.PZL", "").empty());
  CheckOptions options;
  options.warnings = true;
  const std::vector<Finding> found = CheckCollection(dir / "c.PZL", "", options);
  auto has = [&](int n, const std::string& text) {
    for (const Finding& f : found)
      if (f.problem == n && f.warning && f.text.find(text) != std::string::npos) return true;
    return false;
  };
  for (const Finding& f : found) EXPECT_TRUE(f.warning) << f.text;
  EXPECT_TRUE(has(1, "7 black stones and 5 white"));
  EXPECT_TRUE(has(1,
                  "4 isolated stones (nothing on the 8 points around) at (5,3) (6,8) (10,6) "
                  "(15,1)"));
  EXPECT_TRUE(has(1, "1 stone within two lines of the edge at (15,1)"));
  EXPECT_TRUE(has(2, "the same shape as problem 1, turned, mirrored or moved"));
  EXPECT_FALSE(has(1, "groups"));
  options.deep = true;
  const std::vector<Finding> deep = CheckCollection(dir / "c.PZL", "", options);
  EXPECT_GT(deep.size(), found.size());
  for (const Finding& f : deep) EXPECT_TRUE(f.warning) << f.text;
}

// Deep warnings: a near repeat (the fixture less one white stone that
// changes nothing) and a wasted first move.
TEST(CheckWarnings, NameANearRepeatAndAWastedFirstMove) {
  TempFolder dir;
  Problem near = FixtureProblem(2);
  near.cells[5][3] = CellEmpty;
  Problem wasted = FixtureProblem(3);
  wasted.cells = CellsFromDiagram(kWastedFirstMove);
  ASSERT_TRUE(WriteFile(dir / "c.PZL", FormatCollection({FixtureProblem(1), near, wasted})));
  CheckOptions options;
  options.deep = true;
  const std::vector<Finding> found = CheckCollection(dir / "c.PZL", "", options);
  auto has = [&](int n, const std::string& text) {
    for (const Finding& f : found)
      if (f.problem == n && f.warning && f.text.find(text) != std::string::npos) return true;
    return false;
  };
  std::string all;
  for (const Finding& f : found) all += std::to_string(f.problem) + ": " + f.text + "\n";
  EXPECT_TRUE(has(2, "within two stones of problem 1, with the keys on one point")) << all;
  EXPECT_TRUE(has(1, "white stones change nothing when removed (the same one sound key): ")) << all;
  EXPECT_TRUE(has(3,
                  "against the program's White (4,12) also wins, though only (7,12) wins "
                  "against every defence"))
      << all;
  EXPECT_FALSE(has(3, "within two stones")) << all;
}

}  // namespace
}  // namespace kuvela::puzzle
