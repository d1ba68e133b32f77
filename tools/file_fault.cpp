// SPDX-License-Identifier: MIT
#include "tools/file_fault.hpp"

#include <cstdio>
#include <memory>

#include "core/game_state.hpp"
#include "files/problem_file.hpp"
#include "files/regular_file.hpp"
#include "files/token_reader.hpp"
#include "files/whole_file.hpp"
#include "puzzle/checker.hpp"

namespace kuvela::tool {
namespace {

// Finds the first place where a problem file breaks the record format and words it for a person.
// ProblemFileFault reads token by token, three texts and then the board rows of each record, and
// returns at the first fault; an empty result means it found none to name. HasBoardRow asks only
// whether any token could be a board row, whatever its place. Both judge rows by RowFault.
constexpr int kRecordTokens = 3 + kBoardSize;

std::string FieldName(int field) {
  // Fields count from 0, so field 3, the first after the texts, is called "row 1".
  static const char* const kNames[3] = {"heading", "note", "hint"};
  return field < 3 ? kNames[field] : "row " + std::to_string(field - 2);
}

// A token quoted for a message on a terminal: printable ASCII as itself,
// every other byte as \xNN, so that a binary file cannot garble the screen.
std::string Quoted(const std::string& token) {
  std::string out = "'";
  for (const char ch : token) {
    // Where char is signed, a byte such as 0x83 would be negative; the cast makes it print as
    // \x83.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F) {
      out += ch;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out + "'";
}

// The fault of a row token, or "".
std::string RowFault(const std::string& token) {
  // A minimum only: a longer token is not a fault here.
  if (token.size() < kRowTokenBytes)
    return Quoted(token) + " is " + std::to_string(token.size()) + " bytes, a row needs " +
           std::to_string(kRowTokenBytes);
  for (int x = 1; x <= kBoardSize; ++x) {
    const std::string group = token.substr((x - 1) * kCellGroupBytes, kCellGroupBytes);
    std::int32_t value = 0;
    if (!StrToInt(group, value))
      return "cell x = " + std::to_string(x) + ", " + Quoted(group) + ", is not a number";
  }
  return "";
}

}  // namespace

std::string ProblemFileFault(const std::string& path) {
  // What the reader refuses to open at all, the caller names itself.
  OpenRefusal why = OpenRefusal::kNone;
  // Closes the file on every return below.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(
      OpenRegularFile(path, why, kMaxCollectionFileBytes), std::fclose);
  if (!f && why == OpenRefusal::kTooLarge)
    return "it is larger than the " + std::to_string(kMaxCollectionFileBytes) +
           " bytes any collection of " + std::to_string(kMaxProblems) + " problems can take";
  // Also empty for a file that cannot be opened, so callers have to test readability themselves,
  // as RunCheck does first.
  if (!f) return "";
  TokenReader reader(f.get());
  std::string token;
  for (int record = 1;; ++record) {
    for (int field = 0; field < kRecordTokens; ++field) {
      const std::string where = "record " + std::to_string(record) + ", " + FieldName(field);
      switch (reader.Next(token, kMaxProblemTokenBytes)) {
        case TokenReader::Result::kToken:
          break;
        // The end is proper only before a heading, and not before the first. A file that stops
        // after the heading of record 2 gives "the file ends in record 2, before its note".
        case TokenReader::Result::kEnd:
          if (field == 0 && record == 1) return "the file holds no problem";
          if (field == 0) return "";
          return "the file ends in record " + std::to_string(record) + ", before its " +
                 FieldName(field);
        case TokenReader::Result::kTooLong:
          return where + ": " + Quoted(token.substr(0, 16)) + "... is more than " +
                 std::to_string(kMaxProblemTokenBytes) + " bytes";
        case TokenReader::Result::kError:
          return where + ": a read error";
      }
      // Tested once a heading has been read, so a file of exactly kMaxProblems records still
      // passes.
      if (field == 0 && record > kMaxProblems)
        return "record " + std::to_string(record) + " begins, but the program holds " +
               std::to_string(kMaxProblems);
      if (field < 3) continue;
      if (const std::string fault = RowFault(token); !fault.empty()) return where + ": " + fault;
    }
  }
}

bool HasBoardRow(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  // Tokens over the length limit are passed over, as ProblemFileFault would refuse them too.
  for (const std::string& token : puzzle::SplitTokens(bytes))
    if (token.size() <= kMaxProblemTokenBytes && RowFault(token).empty()) return true;
  return false;
}

}  // namespace kuvela::tool
