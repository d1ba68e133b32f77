// SPDX-License-Identifier: MIT
#include "files/problem_file.hpp"

#include <cstdio>
#include <limits>

#include "files/progress_file.hpp"
#include "files/regular_file.hpp"
#include "files/token_reader.hpp"

namespace kuvela {

// Turns the text of a problem collection into the numbered slots of a GameState, one token at a
// time. ReadProblemFile opens the file and hands a TokenReader to ReadRecords, which splits each
// heading with AuthorOfHeading and converts each cell with StrToInt. A failure on the way returns
// false with its reason left in LoadStatus. LoadProblems must read the collection before the
// progress file, because ReadProgressFile takes as many marks as ProblemCount says.
std::string AuthorOfHeading(const std::string& heading) {
  const std::size_t open = heading.find('[');
  const std::size_t a = open == std::string::npos ? heading.size() : open;
  // Bytes are compared, not characters: in CP932 the second byte of some characters is 0x5D, the
  // same as ']', and it ends the author there.
  const std::size_t close = heading.find(']');
  const std::size_t b = close == std::string::npos ? heading.size() : close;
  // With no '[' a is the heading's size, so this holds whatever b is. "x[ab]" has a = 1 and b = 4
  // and yields the two bytes from 2; "[]" yields nothing.
  if (b <= a + 1) return {};
  return heading.substr(a + 1, b - a - 1);
}

bool StrToInt(const std::string& text, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  unsigned base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  }
  // A sign or prefix with no digit after it, such as "-" or "$", is refused; value is written only
  // on success.
  if (i == text.size()) return false;
  // The magnitude may reach 2^31 only for a negative number.
  const std::uint64_t cap =
      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
    magnitude = magnitude * base + digit;
    // Checked after each digit, so the 64-bit magnitude stays below 16 times the cap plus 16 and
    // cannot wrap, however long the text.
    if (magnitude > cap) return false;
  }
  // Negated in 64 bits because 2^31, the magnitude of the lowest value, does not fit in 32.
  value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                   : static_cast<std::int32_t>(magnitude);
  return true;
}

namespace {

// Reads one token of the problem file; false (with LoadStatus set) when the
// token is missing, too long or unreadable.
bool ReadRecordToken(GameState& gs, TokenReader& reader, std::string& token) {
  // Inside a record the end of the file is a fault too; only ReadRecords, waiting for a heading,
  // accepts it.
  if (reader.Next(token, kMaxProblemTokenBytes) == TokenReader::Result::kToken) return true;
  gs.LoadStatus = LoadDataFileBad;
  return false;
}

// Reads the records; false when the file is bad (LoadStatus set).
bool ReadRecords(GameState& gs, TokenReader& reader, int& records_begun) {
  std::string token;
  int n = 0;
  for (;;) {
    switch (reader.Next(token, kMaxProblemTokenBytes)) {
      case TokenReader::Result::kEnd:
        // A file without a single record is refused like a damaged one: the
        // game would have nothing to show, and its saves would drop every
        // mark.
        if (n == 0) {
          gs.LoadStatus = LoadDataFileBad;
          return false;
        }
        gs.ProblemCount = n;
        return true;
      case TokenReader::Result::kToken:
        break;
      default:
        gs.LoadStatus = LoadDataFileBad;
        return false;
    }
    // A 110th heading has no slot: the whole file is refused.
    if (n == kMaxProblems) {
      gs.LoadStatus = LoadDataFileBad;
      return false;
    }
    // Counted before the rest of the record is read, so a record that breaks off is included.
    records_begun = ++n;
    gs.Authors[n] = AuthorOfHeading(token);
    if (!ReadRecordToken(gs, reader, gs.Notes[n])) return false;
    if (!ReadRecordToken(gs, reader, gs.Hints[n])) return false;
    for (int y = 1; y <= kBoardSize; ++y) {
      if (!ReadRecordToken(gs, reader, token)) return false;
      // Keeps each substr below whole: the group for x = 15 starts at byte 42 and ends at 45.
      if (token.size() < kRowTokenBytes) {
        gs.LoadStatus = LoadDataFileBad;
        return false;
      }
      for (int x = 1; x <= kBoardSize; ++x) {
        const std::string group = token.substr((x - 1) * kCellGroupBytes, kCellGroupBytes);
        // The file runs row by row, but the board is indexed column first.
        if (!StrToInt(group, gs.ProblemBoards[n][x][y])) {
          gs.LoadStatus = LoadDataFileBad;
          return false;
        }
      }
    }
  }
}

}  // namespace

bool ReadProblemFile(GameState& gs, const std::string& path, int& records_begun) {
  records_begun = 0;
  OpenRefusal why;
  std::FILE* f = OpenRegularFile(path, why, kMaxCollectionFileBytes);
  if (!f) {
    gs.LoadStatus = why == OpenRefusal::kCannotOpen ? LoadProblemFileMissing : LoadDataFileBad;
    return false;
  }
  TokenReader reader(f);
  const bool ok = ReadRecords(gs, reader, records_begun);
  // fclose stands first so that the file is closed even when the records were bad; their
  // LoadStatus then stays.
  if (std::fclose(f) != 0 && ok) {
    gs.LoadStatus = LoadDataFileBad;
    return false;
  }
  return ok;
}

bool ReadProblemFile(GameState& gs, const std::string& path) {
  int records_begun = 0;
  return ReadProblemFile(gs, path, records_begun);
}

LoadResult LoadProblems(GameState& gs) {
  LoadResult result;
  if (!ReadProblemFile(gs, kProblemFileName, result.records_begun)) {
    // sound_on stays empty here, since the progress file was not opened.
    result.status = gs.LoadStatus;
    return result;
  }
  const ProgressReadResult progress = ReadProgressFile(gs, kProgressFileName);
  result.status = progress.status;
  result.sound_on = progress.sound_on;
  return result;
}

}  // namespace kuvela
