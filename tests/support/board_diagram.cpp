// SPDX-License-Identifier: MIT
#include "support/board_diagram.hpp"

#include <algorithm>
#include <stdexcept>

namespace kuvela::testing {
namespace {

// Turns text diagrams into board positions and boards back into text. ReadDiagram feeds rows to
// ReadRow, which yields points and the mark or throws through Refuse. FromDiagram lays those
// points on a freshly initialised state, and FromRow first works out where a single row must
// start. With and DrawBoard go the other way, spelling cell codes through PointText.
[[noreturn]] void Refuse(const std::string& why, std::string_view row) {
  throw std::invalid_argument("diagram row \"" + std::string(row) + "\": " + why);
}

void ReadRow(std::string_view row, int x, int y, DiagramPoints& out) {
  for (std::size_t i = 0; i < row.size();) {
    const char c = row[i];
    if (c == ' ') {
      ++i;
      continue;
    }
    std::int32_t code = CellEmpty;
    std::size_t width = 1;
    // A digit run is one point however long it is, so "9 16" gives code 9 at x and 16 at x + 1,
    // while "916" would be one code.
    if (c >= '0' && c <= '9') {
      while (i + width < row.size() && row[i + width] >= '0' && row[i + width] <= '9') ++width;
      code = std::stoi(std::string(row.substr(i, width)));
    } else if (c == 'B') {
      code = CellBlack;
    } else if (c == 'W') {
      code = CellWhite;
    } else if (c == 'X') {
      // Columns start at 1, so a nonzero mark_x means an X was already read, in this row or an
      // earlier one.
      if (out.mark_x != 0) Refuse("a second X", row);
      out.mark_x = x;
      out.mark_y = y;
    } else if (c != '.') {
      Refuse(std::string("unknown character '") + c + "'", row);
    }
    // Checked for empty points too, so a row of dots that is too long is refused as well.
    if (!IsPlayable(x, y)) {
      Refuse("reaches off the board at (" + std::to_string(x) + ", " + std::to_string(y) + ")",
             row);
    }
    out.points.push_back({x, y, code});
    ++x;
    i += width;
  }
}

std::string PointText(std::int32_t code) {
  if (code == CellEmpty) return ".";
  if (code == CellBlack) return "B";
  if (code == CellWhite) return "W";
  return std::to_string(code);
}

}  // namespace

DiagramPoints ReadDiagram(const Diagram& d) {
  DiagramPoints out;
  int y = d.at.y;
  // y advances for a blank row too, which adds no points but still takes up a row.
  for (std::string_view row : d.rows) ReadRow(row, d.at.x, y++, out);
  return out;
}

Diagram With(const Diagram& d, const std::vector<DiagramPoint>& more) {
  const DiagramPoints read = ReadDiagram(d);
  std::vector<DiagramPoint> points = read.points;
  // Added points come last, so they overwrite the diagram's own points when the cells are filled
  // below.
  points.insert(points.end(), more.begin(), more.end());
  // Starts inverted so that the first point sets all four bounds. "B B B" at (4, 8) plus a black
  // stone at (8, 8) gives columns 4 to 8 and the row "B B B . B".
  int left = kBoardSize, top = kBoardSize, right = 1, bottom = 1;
  for (const DiagramPoint& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  std::vector<std::vector<std::string>> cells(
      static_cast<std::size_t>(bottom - top + 1),
      std::vector<std::string>(static_cast<std::size_t>(right - left + 1), "."));
  for (const DiagramPoint& p : points) {
    // The X survives only while its point stays empty; a stone added there replaces it.
    cells[static_cast<std::size_t>(p.y - top)][static_cast<std::size_t>(p.x - left)] =
        p.x == read.mark_x && p.y == read.mark_y && p.code == CellEmpty ? "X" : PointText(p.code);
  }
  Diagram out{{left, top}, {}};
  for (const auto& row : cells) {
    std::string text;
    // The blank between cells keeps neighbouring numeric codes from merging into one when the text
    // is read again.
    for (const std::string& cell : row) text += (text.empty() ? "" : " ") + cell;
    out.rows.push_back(text);
  }
  return out;
}

Position EmptyPosition() {
  Position p{std::make_unique<GameState>()};
  InitGameState(*p.gs);
  return p;
}

Position FromDiagram(const Diagram& d) {
  Position p = EmptyPosition();
  const DiagramPoints read = ReadDiagram(d);
  for (const DiagramPoint& q : read.points) p.gs->Board[q.x][q.y] = q.code;
  p.x = read.mark_x;
  p.y = read.mark_y;
  return p;
}

Position FromRow(std::string_view row, int x_of_mark) {
  int first_x = 1;
  const std::size_t start = row.find_first_not_of(' ');
  if (start != std::string_view::npos && row[start] == '|') {
    row.remove_prefix(start + 1);
  } else {
    // Laid from column 1, the row gives the X's place within it. For "B B X" that is 3, so with
    // x_of_mark 8 the row starts at column 6 and the X lands on 8.
    const int mark_column = ReadDiagram({{1, 8}, {std::string(row)}}).mark_x;
    if (mark_column == 0) throw std::invalid_argument("row without X: " + std::string(row));
    first_x = x_of_mark - (mark_column - 1);
  }
  return FromDiagram({{first_x, 8}, {std::string(row)}});
}

std::string DrawBoard(const GameState& gs, int mark_x, int mark_y) {
  std::string s;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      if (x > 1) s += ' ';
      // The default mark (0, 0) matches no point, because both loops start at 1.
      s += x == mark_x && y == mark_y ? "X" : PointText(gs.Board[x][y]);
    }
    s += '\n';
  }
  return s;
}

}  // namespace kuvela::testing
