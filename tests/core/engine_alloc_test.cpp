// SPDX-License-Identifier: MIT
// The engine runs inside a click handler on a fixed record and must not
// touch the heap. This program replaces the global allocation functions to
// count every call; only the stretches around engine calls are judged.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <malloc.h>
#endif

#include <cstddef>
#include <cstdlib>
#include <new>
#include <random>

#include "core/responder.hpp"
#include "core/rules.hpp"
#include "support/board_diagram.hpp"
#include "tests/core/random_positions.hpp"

namespace {
// Runs for the whole program, gtest's own allocations included, so a test can only use the
// difference between two readings.
std::size_t g_allocations = 0;
int* g_probe = nullptr;  // a global target keeps the probe's new from being elided

void* CountedAlloc(std::size_t size) {
  ++g_allocations;
  // malloc(0) may return null, which would look like exhaustion here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// Windows' C library has no aligned_alloc; its aligned blocks have their own
// allocator and must go back to _aligned_free.
void* AlignedAlloc(std::size_t align, std::size_t size) {
#ifdef _WIN32
  return _aligned_malloc(size, align);
#else
  return std::aligned_alloc(align, size);
#endif
}

void AlignedFree(void* p) {
#ifdef _WIN32
  _aligned_free(p);
#else
  std::free(p);
#endif
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
  ++g_allocations;
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment: 20 bytes at 16 become 32. A
  // size of 0 rounds to 0, so one whole alignment unit is added.
  if (void* p = AlignedAlloc(a, (size + a - 1) / a * a + (size == 0 ? a : 0))) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
// Must report failure as null, so it cannot go through CountedAlloc, which throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return CountedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return CountedAlignedAlloc(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Blocks from AlignedAlloc have to return through AlignedFree; on Windows plain free cannot take
// them.
void operator delete(void* p, std::align_val_t) noexcept { AlignedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { AlignedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { AlignedFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { AlignedFree(p); }

namespace kuvela {
namespace {

// Shows that the replaced operators are really in use; without this, a count of zero in the next
// test would prove nothing.
TEST(EngineAllocations, CounterSeesAnAllocation) {
  const std::size_t before = g_allocations;
  g_probe = new int(3);
  EXPECT_GT(g_allocations, before);
  delete g_probe;
}

TEST(EngineAllocations, NoneDuringEngineCalls) {
  std::mt19937 rng(7);
  for (int game = 0; game < 40; ++game) {
    auto p = testing::MiddleGamePosition(rng);
    GameState& gs = p.state();

    // Read after the position is built, so that whatever building it allocates stays out of the
    // count.
    const std::size_t before = g_allocations;
    // Feeds on every result so that the optimiser cannot drop the calls being measured.
    int checksum = 0;
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        if (gs.Board[x][y] != CellEmpty) continue;
        const Classification move = ClassifyMove(gs, x, y);
        const int k = move.code;
        const FourCount fours = CountFours(gs, x, y, 0);
        const ThreeCount threes = CountThrees(gs, x, y, 0);
        const ThreeCount real = CountRealThrees(gs, x, y, 0);
        checksum += k + move.three.x + fours.code + fours.dir + threes.count + threes.three.y +
                    real.count + real.three.x + BlackFiveAt(gs, x, y, 0) + WhiteFiveAt(gs, x, y, 0);
        // White replies only to these two codes; any other skips the cell before a stone is
        // placed.
        if (k != MoveOrdinary && k != MoveThree) continue;
        gs.Board[x][y] = CellBlack;
        gs.MoveCount = 2;
        // Alternates between two problem numbers by parity: (3, 5) gives 7, (3, 4) gives 102.
        gs.CurrentProblem = (x + y) % 2 == 0 ? 7 : 102;
        const WhiteReply r = ChooseWhiteReply(gs, move);
        const FourThreePoint four_three = FindFourThreePoint(gs);
        checksum += r.x + r.y + r.five + four_three.found + four_three.at.x;
        // Takes the trial stone back so that the next cell is classified on the original position.
        gs.Board[x][y] = CellEmpty;
      }
    }
    // Read before the expectations, since gtest may allocate while it evaluates and reports them.
    const std::size_t during = g_allocations - before;
    EXPECT_EQ(during, 0u) << "game " << game;
    EXPECT_GT(checksum, 0);
  }
}

}  // namespace
}  // namespace kuvela
