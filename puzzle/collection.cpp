// SPDX-License-Identifier: MIT
#include "puzzle/collection.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/durable_replace.hpp"
#include "files/problem_file.hpp"
#include "files/regular_file.hpp"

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

std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
  const int error = WriteWholeFileInOneStep(path, bytes);
  std::error_code ec;
  // A FIFO is opened without waiting for a reader, and the system's words
  // for one that has none are "No such device or address".
  if (error == ENXIO && std::filesystem::is_fifo(path, ec)) return "a FIFO that nobody reads";
  return error == 0 ? "" : std::strerror(error);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  return WriteWholeFile(path, bytes).empty();
}

bool LoadCollection(const std::string& path, std::vector<Problem>& problems, std::string& error) {
  auto state = NewState();
  GameState& gs = *state;
  problems.clear();
  if (!ReadProblemFile(gs, path)) {
    // The reader's own refusals, before any record: the file is no regular
    // file (a FIFO, a device, a folder) or too large to be a collection.
    OpenRefusal why = OpenRefusal::kNone;
    if (std::FILE* f = OpenRegularFile(path, why, kMaxCollectionFileBytes)) std::fclose(f);
    if (gs.LoadStatus == LoadProblemFileMissing)
      error = "cannot be opened";
    else if (why == OpenRefusal::kNotRegular)
      error = "not a regular file";
    else if (why == OpenRefusal::kTooLarge)
      error = "larger than any collection can be";
    else
      error = "the program would refuse it";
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
