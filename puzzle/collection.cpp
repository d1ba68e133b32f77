// SPDX-License-Identifier: MIT
#include "puzzle/collection.hpp"

#include <cstdio>

#include "files/problem_file.hpp"

namespace kuvela::puzzle {

// Turns problems into the bytes of a collection file and loads such a file back into the same
// structure. Writing is plain concatenation, with no check of lengths or codes; reading goes
// through the program's own loader, so the tools see what the program would see.
std::string FormatProblem(const Problem& p) {
  std::string out = p.heading + "\r\n" + p.note + "\r\n" + p.hint + "\r\n";
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      char group[16];
      std::snprintf(group, sizeof group, "%03d", static_cast<int>(p.cells[x][y]));
      out += group;
    }
    out += "\r\n";
  }
  return out;
}

std::string FormatCollection(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += FormatProblem(p);
  return out;
}

std::string FormatFreshProgress(int problems) {
  std::string out;
  // Runs one past the count because the sound setting comes first: 3 problems give 4 lines.
  for (int i = 0; i <= problems; ++i) out += std::string(MarkUnsolved) + "\r\n";
  return out;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write; buffered bytes may
  // also fail only then.
  return std::fclose(f) == 0 && ok;
}

bool LoadCollection(const std::string& path, std::vector<Problem>& problems, std::string& error) {
  auto state = NewState();
  GameState& gs = *state;
  problems.clear();
  if (!ReadProblemFile(gs, path)) {
    error = gs.LoadStatus == LoadProblemFileMissing ? "cannot be opened"
                                                    : "the program would refuse it";
    return false;
  }
  for (int n = 1; n <= gs.ProblemCount; ++n) {
    Problem p;
    p.heading = "[" + gs.Authors[n] + "]";
    p.note = gs.Notes[n];
    p.hint = gs.Hints[n];
    p.cells = CellsOfProblem(gs, n);
    problems.push_back(p);
  }
  return true;
}

}  // namespace kuvela::puzzle
