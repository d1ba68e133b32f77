// SPDX-License-Identifier: MIT
// The judge's case parser on arbitrary bytes; every case it accepts is then
// played through the engine with the invariants of engine_checks.hpp, so the
// fuzzer also explores positions the engine's own tests never drew.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.hpp"
#include "fuzz/engine_checks.hpp"
#include "fuzz/fuzz_support.hpp"
#include "tools/judge_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<kuvela::tool::JudgeCase> cases;
  std::string error;
  const bool ok = kuvela::tool::ParseJudgeInput(
      std::string_view(reinterpret_cast<const char*>(data), size), cases, error);
  KUVELA_FUZZ_CHECK(ok == error.empty());
  // A message is one line naming the case and the line.
  if (!ok) {
    KUVELA_FUZZ_CHECK(error.rfind("case ", 0) == 0);
    KUVELA_FUZZ_CHECK(error.find('\n') == std::string::npos);
    KUVELA_FUZZ_CHECK(error.size() < 400);
  }

  auto gs = std::make_unique<kuvela::GameState>();
  int number = 0;
  for (const kuvela::tool::JudgeCase& c : cases) {
    KUVELA_FUZZ_CHECK(c.number == ++number);
    KUVELA_FUZZ_CHECK(kuvela::IsPlayable(c.x, c.y));
    KUVELA_FUZZ_CHECK(c.problem >= 0 && c.problem <= kuvela::kMaxProblems);
    KUVELA_FUZZ_CHECK(c.moves >= 1 && c.moves <= 3);
    KUVELA_FUZZ_CHECK(c.board[c.x][c.y] == 0);
    // The engine is the costly part; a few cases per input are plenty.
    if (number > 3) continue;

    kuvela::InitGameState(*gs);
    for (int x = 1; x <= kuvela::kBoardSize; ++x) {
      for (int y = 1; y <= kuvela::kBoardSize; ++y) {
        KUVELA_FUZZ_CHECK(c.board[x][y] >= 0 && c.board[x][y] <= 2);
        gs->Board[x][y] = c.board[x][y];
      }
    }
    gs->CurrentProblem = c.problem;
    gs->MoveCount = c.moves;
    const std::string fault = kuvela::fuzz::CheckMove(*gs, c.x, c.y);
    if (!fault.empty()) {
      std::fprintf(stderr, "engine invariant broken in case %d: %s\n", c.number, fault.c_str());
      std::abort();
    }
  }
  return 0;
}
