// SPDX-License-Identifier: MIT
#include "files/progress_file.hpp"

#include <cstdio>
#include <cstdlib>

#include "files/durable_replace.hpp"
#include "files/token_reader.hpp"

namespace kuvela {

void ReadProgressFile(GameState& gs, FileHost& host, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    gs.LoadStatus = LoadDataFileBad;
    return;
  }
  TokenReader reader(f);
  std::string token;
  bool ok = reader.Next(token, kMaxProgressTokenBytes) == TokenReader::Result::kToken;
  if (ok) {
    host.SetSoundOn(token == kSoundOnToken);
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
  if (!ok) gs.LoadStatus = LoadDataFileBad;
}

namespace {

[[noreturn]] void Fail(FileHost& host, const char* message) {
  host.MessageBox(message, kMessageCaption, MB_OK);
  host.EndProcess();
  std::abort();  // EndProcess never returns; this only satisfies [[noreturn]]
}

// One line as text mode puts it on disk: the token, then CR LF.
void AppendLine(std::string& out, const char* token) {
  out += token;
  out += "\r\n";
}

}  // namespace

void SaveProgress(GameState& gs, FileHost& host, const std::string& path) {
  // Steps 1 and 2: the file must exist; the program never creates it.
  std::FILE* old = std::fopen(path.c_str(), "rb");
  if (!old) Fail(host, kSaveMissingMessage);
  if (std::fclose(old) != 0) Fail(host, kSaveBadMessage);

  std::string content;
  AppendLine(content, host.SoundOn() ? kSoundOnToken : kSoundOffToken);
  for (int n = 1; n <= gs.ProblemCount; ++n) {
    AppendLine(content, gs.Solved[n] == 1 ? MarkSolved : MarkUnsolved);
  }
  switch (ReplaceWholeFile(path, content)) {
    case ReplaceResult::kReplaced:
      return;
    case ReplaceResult::kUnwritable:
      Fail(host, kSaveUnwritableMessage);
    case ReplaceResult::kFailed:
      break;
  }
  Fail(host, kSaveBadMessage);
}

}  // namespace kuvela
