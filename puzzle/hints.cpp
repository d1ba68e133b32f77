// SPDX-License-Identifier: MIT
#include "puzzle/hints.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "core/cp932_literal.hpp"
#include "core/device_pixels.hpp"
#include "core/rules.hpp"
#include "puzzle/label_fit.hpp"

namespace kuvela::puzzle {
namespace {

// Directions as the rules' table numbers them: 1 row, 2 column, 3 down-right,
// 4 up-right (y grows downwards on the board).
const char* const kLine[5] = {"", "横"_cp932, "縦"_cp932, "右下がり"_cp932, "右上がり"_cp932};
const char* const kShortLine[5] = {"", "横"_cp932, "縦"_cp932, "斜め"_cp932, "斜め"_cp932};

// The part of the board a point is in: thirds of five lines each way.
std::string Area(Point p) {
  static const char* const kAreas[3][3] = {
      {"左上"_cp932, "上"_cp932, "右上"_cp932},
      {"左"_cp932, "中央"_cp932, "右"_cp932},
      {"左下"_cp932, "下"_cp932, "右下"_cp932},
  };
  const int col = p.x <= 5 ? 0 : p.x >= 11 ? 2 : 1;
  const int row = p.y <= 5 ? 0 : p.y >= 11 ? 2 : 1;
  return kAreas[row][col];
}

// Which way `to` lies from `from`, as a player looking at the board says it.
std::string Toward(Point from, Point to) {
  static const char* const kWays[3][3] = {
      {"左上"_cp932, "上"_cp932, "右上"_cp932},
      {"左"_cp932, "", "右"_cp932},
      {"左下"_cp932, "下"_cp932, "右下"_cp932},
  };
  const int col = to.x < from.x ? 0 : to.x > from.x ? 2 : 1;
  const int row = to.y < from.y ? 0 : to.y > from.y ? 2 : 1;
  return kWays[row][col];
}

std::string First(const std::vector<std::string>& wordings) {
  for (const std::string& w : wordings)
    if (FitsEveryLabel(w)) return w;
  return wordings.empty() ? std::string() : wordings.back();
}

// The lines of the four-three stone: its four and its three, played after
// the key and White's answer of the winning line.
struct FourThree {
  Point at;
  int four = 0;
  int three = 0;
};

FourThree FourThreeOf(const Cells& cells, const ProblemMeasures& m) {
  FourThree f;
  f.at = m.four_three;
  if (f.at.x == 0 || m.line.size() < 2) return f;
  auto state = NewState();
  GameState& gs = *state;
  PutOnBoard(gs, cells);
  Normalise(gs);
  gs.Board[m.line[0].p.x][m.line[0].p.y] = CellBlack;
  if (!m.line[1].black) gs.Board[m.line[1].p.x][m.line[1].p.y] = CellWhite;
  if (gs.Board[f.at.x][f.at.y] != CellEmpty) return f;
  f.four = CountFours(gs, f.at.x, f.at.y, 0).dir;
  const int threes = CountThrees(gs, f.at.x, f.at.y, 0).count;
  for (int d = 1; d <= 4 && threes > 0; ++d)
    if (d != f.four && CountThrees(gs, f.at.x, f.at.y, d).count < threes) f.three = d;
  if (f.three == 0) f.three = m.four_three_dir;
  return f;
}

// 「横と斜め」: the two lines of a four-three, the four's first, then the
// three's that becomes the straight four.
std::vector<std::string> Pairs(const FourThree& f) {
  if (f.four == 0 || f.three == 0 || f.four == f.three) return {};
  const int a = f.four, b = f.three;
  if (a >= 3 && b >= 3) return {"両斜め"_cp932};
  return {std::string(kLine[a]) + "と"_cp932 + kLine[b],
          std::string(kShortLine[a]) + "と"_cp932 + kShortLine[b]};
}

}  // namespace

bool FitsEveryLabel(const std::string& cp932) {
  if (!FitsHintLabel(cp932)) return false;
  for (double scale : kCheckedScales)
    if (!FitsHintLabelAt(cp932, scale)) return false;
  return true;
}

std::string NoteFor(const Cells&, const ProblemMeasures& m, int stars) {
  stars = std::clamp(stars, 1, 5);
  std::string rating = "難度"_cp932;
  for (int i = 1; i <= 5; ++i) rating += i <= stars ? "★"_cp932 : "☆"_cp932;
  const Point p = m.four_three;
  if (p.x == 0) return rating;
  const auto edge = [](int v) { return v == 1 || v == kBoardSize; };
  const auto near = [](int v) { return v <= 2 || v >= kBoardSize - 1; };
  const auto middle = [](int v) { return v >= 5 && v <= kBoardSize - 4; };
  std::string place;
  if (edge(p.x) || edge(p.y)) {
    place = "盤端"_cp932;
  } else if (near(p.x) || near(p.y)) {
    place = "辺に近い"_cp932;
  } else if (middle(p.x) && middle(p.y)) {
    place = "中央"_cp932;
  } else {
    place = Area(p);
  }
  const std::string of = place == "辺に近い"_cp932 ? "" : "での"_cp932;
  return First({place + of + "四三・"_cp932 + rating, rating});
}

std::vector<std::string> HintWordings(const Cells& cells, const ProblemMeasures& m) {
  const FourThree f = FourThreeOf(cells, m);
  const std::string area = f.at.x != 0 ? Area(f.at) : std::string();
  const std::vector<std::string> pairs = Pairs(f);
  std::vector<std::string> w;
  // The idea of the key (`lead`, a noun: 「横の四」), then where the
  // four-three lands and on which lines, as much as fits; `press` is what
  // White must do about the key.
  auto landings = [&](const std::vector<std::string>& leads, const std::string& press) {
    for (const std::string& pair : pairs)
      for (const std::string& lead : leads)
        if (!area.empty())
          w.push_back(lead + "、"_cp932 + area + "で"_cp932 + pair + "の四三"_cp932);
    for (const std::string& lead : leads) {
      if (!area.empty() && !press.empty()) w.push_back(lead + press + area + "で四三"_cp932);
      for (const std::string& pair : pairs) w.push_back(lead + "、"_cp932 + pair + "の四三"_cp932);
      if (!area.empty()) w.push_back(lead + "から"_cp932 + area + "で四三"_cp932);
    }
    for (const std::string& lead : leads) {
      if (!press.empty()) w.push_back(lead + press + "四三"_cp932);
      w.push_back(lead + "から四三"_cp932);
    }
  };
  // A forbidden point is worth a word where it tempts: next to the key or
  // to the four-three.
  bool traps = false;
  for (const Point& t : m.forbidden_traps)
    for (const Point& p : {m.key, f.at})
      traps = traps || (p.x != 0 && std::abs(t.x - p.x) <= 1 && std::abs(t.y - p.y) <= 1);
  if (!m.unique_key()) return {"四三を探そう"_cp932};
  const int k = m.key_dir;
  const std::string avoid = "禁手を避け"_cp932;
  switch (m.key_kind) {
    case KeyKind::kFour:
    case KeyKind::kThree: {
      const bool four = m.key_kind == KeyKind::kFour;
      const std::string kind = four ? "の四"_cp932 : "の三"_cp932;
      const std::string press = four ? "で受けさせ"_cp932 : "で迫り"_cp932;
      if (traps && !area.empty()) {
        w.push_back(avoid + kLine[k] + kind + "から"_cp932 + area + "で四三"_cp932);
        w.push_back(avoid + kShortLine[k] + kind + "から"_cp932 + area + "で四三"_cp932);
        w.push_back(avoid + kShortLine[k] + kind + "から四三"_cp932);
      }
      landings({kLine[k] + kind, kShortLine[k] + kind}, press);
      // Where the key itself is played, for problems alike in the rest.
      const std::string at = Area(m.key) + "で"_cp932;
      landings({at + kLine[k] + kind, at + kShortLine[k] + kind}, "");
      // Where the four-three lands seen from the key: the last choices, for
      // sets whose problems are alike in all of the above.
      const std::string way = f.at.x != 0 ? Toward(m.key, f.at) : std::string();
      if (!way.empty()) {
        for (const std::string& lead : {kLine[k] + kind, kShortLine[k] + kind}) {
          for (const std::string& pair : pairs)
            w.push_back(lead + "、その"_cp932 + way + "で"_cp932 + pair + "の四三"_cp932);
          w.push_back(lead + press + "その"_cp932 + way + "で四三"_cp932);
          w.push_back(lead + "、その"_cp932 + way + "で四三"_cp932);
        }
      }
      break;
    }
    case KeyKind::kQuiet:
      if (m.four_three_points.size() >= 2) {
        if (traps && !area.empty()) w.push_back(avoid + area + "に四三点を二つ"_cp932);
        if (!area.empty()) {
          w.push_back(area + "に四三の点を二つ作る一手"_cp932);
          w.push_back(area + "に四三点を二つ作る"_cp932);
        }
        w.push_back("四三の点を二つ作る一手"_cp932);
        if (!area.empty()) w.push_back(area + "で二つの四三を狙う"_cp932);
        w.push_back("二つの四三を狙う静かな一手"_cp932);
        const std::string way = f.at.x != 0 ? Toward(m.key, f.at) : std::string();
        if (!way.empty()) w.push_back(way + "に四三点を作る静かな一手"_cp932);
        // Where the key goes, and which ways its two points lie from it.
        const std::string from = Area(m.key);
        w.push_back(from + "の一手で四三点を二つ"_cp932);
        w.push_back(from + "に打って四三の点を二つ"_cp932);
        const std::string a = Toward(m.key, m.four_three_points[0]);
        const std::string b = Toward(m.key, m.four_three_points[1]);
        if (!a.empty() && !b.empty() && a != b) {
          w.push_back(a + "と"_cp932 + b + "に四三点を作る一手"_cp932);
          w.push_back(from + "の一手、"_cp932 + a + "と"_cp932 + b + "に四三点"_cp932);
        }
      } else {
        if (traps && !area.empty())
          w.push_back(avoid + "静かな一手から"_cp932 + area + "で四三"_cp932);
        landings({"四も三もない一手"_cp932, "静かな一手"_cp932}, "");
        const std::string way = f.at.x != 0 ? Toward(m.key, f.at) : std::string();
        if (!way.empty()) {
          for (const std::string& pair : pairs)
            w.push_back("静かな一手、その"_cp932 + way + "で"_cp932 + pair + "の四三"_cp932);
          w.push_back("静かな一手、その"_cp932 + way + "で四三"_cp932);
        }
      }
      break;
  }
  std::vector<std::string> fitting;
  for (const std::string& t : w)
    if (FitsEveryLabel(t) && std::find(fitting.begin(), fitting.end(), t) == fitting.end())
      fitting.push_back(t);
  // The plain wording says nothing of the idea: only when no other fits,
  // never as the way out of a set whose problems are alike in every other
  // wording (a hint used twice still teaches).
  if (fitting.empty()) fitting.push_back("四三を探そう"_cp932);
  return fitting;
}

std::string HintFor(const Cells& cells, const ProblemMeasures& m) {
  return HintWordings(cells, m).front();
}

std::vector<std::string> DistinctHints(const std::vector<Problem>& problems,
                                       const std::vector<ProblemMeasures>& measures) {
  std::vector<std::string> hints;
  std::set<std::string> used;
  for (std::size_t i = 0; i < problems.size() && i < measures.size(); ++i) {
    const std::vector<std::string> w = HintWordings(problems[i].cells, measures[i]);
    std::string pick = w.front();
    for (const std::string& t : w) {
      if (used.count(t) == 0) {
        pick = t;
        break;
      }
    }
    used.insert(pick);
    hints.push_back(pick);
  }
  return hints;
}

}  // namespace kuvela::puzzle
