// SPDX-License-Identifier: MIT
// The note and the hint of a problem, worded from its measures so that they
// teach: the hint names the idea of the key (a four that forces White's
// answer, a three White must stop, a quiet move that makes two four-three
// points, a forbidden point to keep clear of) with where it plays and where
// the four-three lands; the note says where the four-three stands and how
// hard the problem is. Every text shows whole beside the hint button, as
// `check` measures it (label_fit.hpp); a shorter wording stands in where a
// longer one would not.
#ifndef KUVELA_PUZZLE_HINTS_HPP
#define KUVELA_PUZZLE_HINTS_HPP

#include <string>
#include <vector>

#include "puzzle/measures.hpp"

namespace kuvela::puzzle {

// The note (CP932), e.g. 「盤端での四三・難度★★☆☆☆」: the place word is
// 盤端 only when the four-three stone stands on the edge line, 辺に近い
// within two lines of it, 中央 in the middle of the board, else the side
// or corner it stands on. `stars` (1..5, clamped) is the caller's rating.
// Needs the measures of MeasureProblem or MeasureWithKey with `program` on
// (the four-three stone comes from the winning line).
std::string NoteFor(const Cells& cells, const ProblemMeasures& m, int stars);

// The hint (CP932), e.g. 「横の四で受けさせ左上で四三」. Needs `program`
// and `defences` on in the measures (the four-three stone, the points where
// one would stand after the key). For a problem without one sound key it
// falls back to naming the line of the four-three's three.
std::string HintFor(const Cells& cells, const ProblemMeasures& m);

// Every true wording of the hint that fits, the one HintFor gives first,
// then others that say less or say it otherwise.
std::vector<std::string> HintWordings(const Cells& cells, const ProblemMeasures& m);

// The hints of a whole set: each problem's first wording that no problem
// before it has, or its first when all are taken.
std::vector<std::string> DistinctHints(const std::vector<Problem>& problems,
                                       const std::vector<ProblemMeasures>& measures);

// Fits the label at the opening size and at every checked scale.
bool FitsEveryLabel(const std::string& cp932);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_HINTS_HPP
