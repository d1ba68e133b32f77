// SPDX-License-Identifier: MIT
// ReadProblemFile on arbitrary bytes, checked against a plain model of the
// format: the same status, the same number of records, the same texts and
// cells, and no slot written beyond the records the file began.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "files/problem_file.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/tokens_model.hpp"

namespace {

using kuvela::GameState;

struct Expected {
  int status = kuvela::LoadOk;
  int count = 0;  // ProblemCount after the read
  int begun = 0;  // records whose heading was read
};

// What the file should give, record by record: a record needs 18 tokens of
// at most 51 bytes, rows of at least 45 bytes whose groups are numbers, and
// there is no room for a 110th record; a file without a record, or larger
// than any collection can be, is refused.
Expected Model(const std::vector<std::string>& tokens, std::size_t size, const GameState& gs) {
  Expected e;
  if (size > kuvela::kMaxCollectionFileBytes) {
    e.status = kuvela::LoadDataFileBad;
    return e;
  }
  const std::size_t limit = kuvela::kMaxProblemTokenBytes;
  std::size_t i = 0;
  for (;;) {
    if (i == tokens.size()) {
      if (e.begun == 0) e.status = kuvela::LoadDataFileBad;
      e.count = e.status == kuvela::LoadOk ? e.begun : 0;
      return e;
    }
    if (tokens[i].size() > limit || e.begun == kuvela::kMaxProblems) {
      e.status = kuvela::LoadDataFileBad;
      return e;
    }
    const int n = ++e.begun;
    KUVELA_FUZZ_CHECK(gs.Authors[n] == kuvela::AuthorOfHeading(tokens[i]));
    ++i;
    for (int t = 0; t < 17; ++t, ++i) {
      if (i == tokens.size() || tokens[i].size() > limit) {
        e.status = kuvela::LoadDataFileBad;
        return e;
      }
      if (t == 0) KUVELA_FUZZ_CHECK(gs.Notes[n] == tokens[i]);
      if (t == 1) KUVELA_FUZZ_CHECK(gs.Hints[n] == tokens[i]);
      if (t < 2) continue;
      const std::string& row = tokens[i];
      if (row.size() < kuvela::kRowTokenBytes) {
        e.status = kuvela::LoadDataFileBad;
        return e;
      }
      const int y = t - 1;
      for (int x = 1; x <= kuvela::kBoardSize; ++x) {
        std::int32_t v = 0;
        if (!kuvela::StrToInt(row.substr(static_cast<std::size_t>(x - 1) * 3, 3), v)) {
          e.status = kuvela::LoadDataFileBad;
          return e;
        }
        KUVELA_FUZZ_CHECK(gs.ProblemBoards[n][x][y] == v);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kuvela::fuzz::MemoryFile file;
  // Fresh every time: the checks below look at slots the read must not touch.
  auto gs = std::make_unique<GameState>();
  kuvela::InitGameState(*gs);

  int begun = -1;
  const bool ok = kuvela::ReadProblemFile(*gs, file.Hold(data, size), begun);

  KUVELA_FUZZ_CHECK(ok == (gs->LoadStatus == kuvela::LoadOk));
  KUVELA_FUZZ_CHECK(gs->LoadStatus == kuvela::LoadOk || gs->LoadStatus == kuvela::LoadDataFileBad);
  KUVELA_FUZZ_CHECK(begun >= 0 && begun <= kuvela::kMaxProblems);
  KUVELA_FUZZ_CHECK(gs->ProblemCount == (ok ? begun : 0));

  const Expected e = Model(kuvela::fuzz::ModelTokens(data, size), size, *gs);
  KUVELA_FUZZ_CHECK(gs->LoadStatus == e.status);
  KUVELA_FUZZ_CHECK(gs->ProblemCount == e.count);
  KUVELA_FUZZ_CHECK(begun == e.begun);

  for (int n = 0; n < kuvela::kProblemSlots; ++n) {
    // The record a too-long note or hint broke off keeps the token's first
    // 52 bytes, as the reader collected them; every other text fits.
    const std::size_t text_limit = kuvela::kMaxProblemTokenBytes + (!ok && n == begun ? 1 : 0);
    // "[" and no "]" gives all the rest of the heading: up to 50 bytes.
    KUVELA_FUZZ_CHECK(gs->Authors[n].size() <= kuvela::kMaxProblemTokenBytes - 1);
    KUVELA_FUZZ_CHECK(gs->Notes[n].size() <= text_limit);
    KUVELA_FUZZ_CHECK(gs->Hints[n].size() <= text_limit);
    if (n == 0 || n > begun) {
      KUVELA_FUZZ_CHECK(gs->Authors[n].empty() && gs->Notes[n].empty() && gs->Hints[n].empty());
      for (const auto& column : gs->ProblemBoards[n]) {
        for (std::int32_t cell : column) KUVELA_FUZZ_CHECK(cell == 0);
      }
    }
  }
  // Loading never touches the live board or the progress.
  for (int x = 0; x < kuvela::kBoardCells; ++x) {
    for (int y = 0; y < kuvela::kBoardCells; ++y) {
      KUVELA_FUZZ_CHECK(gs->Board[x][y] == (kuvela::IsPlayable(x, y) ? 0 : -1));
    }
  }
  return 0;
}
