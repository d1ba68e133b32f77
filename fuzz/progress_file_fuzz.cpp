// SPDX-License-Identifier: MIT
// ReadProgressFile on arbitrary bytes, for an empty collection, a small one
// and a full one, checked against the plain token model: the sound setting,
// every mark and solved flag, the first unsolved problem and the status.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "files/progress_file.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/tokens_model.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kuvela::fuzz::MemoryFile file;
  const std::string& path = file.Hold(data, size);
  const std::vector<std::string> tokens = kuvela::fuzz::ModelTokens(data, size);
  const std::size_t limit = kuvela::kMaxProgressTokenBytes;

  for (const int count : {0, 3, kuvela::kMaxProblems}) {
    auto gs = std::make_unique<kuvela::GameState>();
    kuvela::InitGameState(*gs);
    gs->ProblemCount = count;
    const kuvela::ProgressReadResult read = kuvela::ReadProgressFile(*gs, path);

    // The first `needed` tokens are read; each must be there and fit.
    const std::size_t needed = static_cast<std::size_t>(count) + 1;
    std::size_t good = 0;
    while (good < needed && good < tokens.size() && tokens[good].size() <= limit) ++good;
    const bool ok = good == needed;
    KUVELA_FUZZ_CHECK(gs->LoadStatus == (ok ? kuvela::LoadOk : kuvela::LoadDataFileBad));
    KUVELA_FUZZ_CHECK(read.status == gs->LoadStatus);

    if (good == 0) {
      KUVELA_FUZZ_CHECK(!read.sound_on.has_value());
    } else {
      KUVELA_FUZZ_CHECK(read.sound_on.has_value());
      KUVELA_FUZZ_CHECK(*read.sound_on == (tokens[0] == kuvela::kSoundOnToken));
    }
    int first_unsolved = 0;
    for (int n = 1; n <= count; ++n) {
      const std::size_t t = static_cast<std::size_t>(n);
      if (t < good) {
        const bool unsolved = tokens[t] == kuvela::MarkUnsolved;
        KUVELA_FUZZ_CHECK(gs->Marks[n] == tokens[t]);
        KUVELA_FUZZ_CHECK(gs->Solved[n] == (unsolved ? 0 : 1));
        if (unsolved && first_unsolved == 0) first_unsolved = n;
      } else if (t > good) {
        KUVELA_FUZZ_CHECK(gs->Marks[n].empty() && !gs->Solved[n]);
      }
    }
    KUVELA_FUZZ_CHECK(gs->CurrentProblem == first_unsolved);
    for (int n = count + 1; n < kuvela::kProblemSlots; ++n) {
      KUVELA_FUZZ_CHECK(gs->Marks[n].empty() && !gs->Solved[n]);
    }
    KUVELA_FUZZ_CHECK(gs->Marks[0].empty() && !gs->Solved[0]);
  }
  return 0;
}
