// SPDX-License-Identifier: MIT
#include "files/progress_file.hpp"

#include <cstdio>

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
        gs.Solved[n] = 0;
        if (gs.CurrentProblem == 0) gs.CurrentProblem = n;
      } else {
        gs.Solved[n] = 1;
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
void AppendLine(std::string& out, const char* token) {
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

SaveResult SaveProgress(const GameState& gs, bool sound_on, const std::string& path) {
  // Steps 1 and 2: the file must exist; the program never creates it.
  OpenRefusal why;
  std::FILE* old = OpenRegularFile(path, why);
  if (!old) return why == OpenRefusal::kCannotOpen ? SaveResult::kMissing : SaveResult::kBad;
  if (std::fclose(old) != 0) return SaveResult::kBad;

  std::string content;
  AppendLine(content, sound_on ? kSoundOnToken : kSoundOffToken);
  for (int n = 1; n <= gs.ProblemCount; ++n) {
    AppendLine(content, gs.Solved[n] == 1 ? MarkSolved : MarkUnsolved);
  }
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
