#include "support/board_diagram.hpp"

#include <stdexcept>

namespace kuvela::testing {
namespace {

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
    if (c >= '0' && c <= '9') {
      while (i + width < row.size() && row[i + width] >= '0' && row[i + width] <= '9') ++width;
      code = std::stoi(std::string(row.substr(i, width)));
    } else if (c == 'B') {
      code = CellBlack;
    } else if (c == 'W') {
      code = CellWhite;
    } else if (c == 'X') {
      if (out.mark_x != 0) Refuse("a second X", row);
      out.mark_x = x;
      out.mark_y = y;
    } else if (c != '.') {
      Refuse(std::string("unknown character '") + c + "'", row);
    }
    if (!IsPlayable(x, y)) {
      Refuse("reaches off the board at (" + std::to_string(x) + ", " + std::to_string(y) + ")",
             row);
    }
    out.points.push_back({x, y, code});
    ++x;
    i += width;
  }
}

}  // namespace

DiagramPoints ReadDiagram(const Diagram& d) {
  DiagramPoints out;
  int y = d.at.y;
  for (std::string_view row : d.rows) ReadRow(row, d.at.x, y++, out);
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
    const int mark_column = ReadDiagram({{1, 8}, {row}}).mark_x;
    if (mark_column == 0) throw std::invalid_argument("row without X: " + std::string(row));
    first_x = x_of_mark - (mark_column - 1);
  }
  return FromDiagram({{first_x, 8}, {row}});
}

std::string DrawBoard(const GameState& gs, int mark_x, int mark_y) {
  std::string s;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      const std::int32_t c = gs.Board[x][y];
      if (x > 1) s += ' ';
      if (x == mark_x && y == mark_y) {
        s += 'X';
      } else if (c == CellEmpty) {
        s += '.';
      } else if (c == CellBlack) {
        s += 'B';
      } else if (c == CellWhite) {
        s += 'W';
      } else {
        s += std::to_string(c);
      }
    }
    s += '\n';
  }
  return s;
}

}  // namespace kuvela::testing
