// SPDX-License-Identifier: MIT
#include "files/progress_file.hpp"

#include <cstdio>
#include <string_view>

#include "files/durable_replace.hpp"
#include "files/regular_file.hpp"
#include "files/token_reader.hpp"

namespace kuvela {

ProgressReadResult ReadProgressFile(GameState& gs, const std::string& path) {
  ProgressReadResult result;
  OpenRefusal why;
  std::FILE* f = OpenRegularFile(path, why);
  if (!f) {
    gs.LoadStatus = result.status = LoadDataFileBad;
    return result;
  }
  TokenReader reader(f);
  std::string token;
  bool ok = reader.Next(token, kMaxProgressTokenBytes) == TokenReader::Result::kToken;
  if (ok) {
    result.sound_on = token == kSoundOnToken;
    for (int n = 1; n <= gs.ProblemCount; ++n) {
      if (reader.Next(token, kMaxProgressTokenBytes) != TokenReader::Result::kToken) {
        ok = false;
        break;
      }
      gs.Marks[n] = token;
      if (token == MarkUnsolved) {
        gs.Solved[n] = false;
        if (gs.CurrentProblem == 0) gs.CurrentProblem = n;
      } else {
        gs.Solved[n] = true;
      }
    }
  }
  // Tokens after the last mark are never read, so a read error behind them
  // goes unnoticed, as it would with formatted input.
  if (std::fclose(f) != 0) ok = false;
  if (!ok) gs.LoadStatus = result.status = LoadDataFileBad;
  return result;
}

namespace {

// One line as text mode puts it on disk: the token, then CR LF.
void AppendLine(std::string& out, std::string_view token) {
  out += token;
  out += "\r\n";
}

}  // namespace

const char* SaveFailureMessage(SaveResult result) {
  switch (result) {
    case SaveResult::kSaved:
      break;
    case SaveResult::kMissing:
      return kSaveMissingMessage;
    case SaveResult::kUnwritable:
      return kSaveUnwritableMessage;
    case SaveResult::kBad:
      return kSaveBadMessage;
  }
  return nullptr;
}

SaveResult SaveProgress(const GameState& gs, bool sound_on, const std::string& path,
                        MarksBeyond beyond) {
  // Steps 1 and 2: the file must exist; the program never creates it.
  OpenRefusal why;
  std::FILE* old = OpenRegularFile(path, why);
  if (!old) return why == OpenRefusal::kCannotOpen ? SaveResult::kMissing : SaveResult::kBad;

  std::string content;
  AppendLine(content, sound_on ? kSoundOnToken : kSoundOffToken);
  for (int n = 1; n <= gs.ProblemCount; ++n) {
    AppendLine(content, gs.Solved[n] ? MarkSolved : MarkUnsolved);
  }
  // The old file's sound token and marks 1 to ProblemCount are skipped; a
  // file that ends among them has no marks beyond.
  TokenReader reader(old);
  std::string token;
  TokenReader::Result got = TokenReader::Result::kToken;
  for (int n = 0; n <= gs.ProblemCount && got == TokenReader::Result::kToken; ++n)
    got = reader.Next(token, kMaxProgressTokenBytes);
  for (int n = gs.ProblemCount + 1; n <= kMaxProblems && got == TokenReader::Result::kToken; ++n) {
    got = reader.Next(token, kMaxProgressTokenBytes);
    if (got == TokenReader::Result::kToken)
      AppendLine(content, beyond == MarksBeyond::kKeep ? std::string_view(token) : MarkUnsolved);
  }
  // A read that failed could have hidden marks: better no save than one
  // that drops them.
  const bool read_failed = got == TokenReader::Result::kError;
  if (std::fclose(old) != 0 || read_failed) return SaveResult::kBad;

  switch (ReplaceWholeFile(path, content)) {
    case ReplaceResult::kReplaced:
      return SaveResult::kSaved;
    case ReplaceResult::kUnwritable:
      return SaveResult::kUnwritable;
    case ReplaceResult::kFailed:
      break;
  }
  return SaveResult::kBad;
}

}  // namespace kuvela
