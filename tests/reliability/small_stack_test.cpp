// SPDX-License-Identifier: MIT
// The recursion of ClassifyMove (through CountRealThrees) is bounded in
// stack: the deepest nesting found runs on a thread with a 256 KiB stack,
// gives the same answer as on the main thread, and the stack it touched is
// measured by painting the stack beforehand.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/game_state.hpp"
#include "core/responder.hpp"
#include "core/rules.hpp"
#include "worst_positions.hpp"

namespace kuvela::testing {
namespace {

constexpr std::size_t kStackBytes = 256 * 1024;
constexpr unsigned char kPaint = 0xA5;

struct Job {
  GameState* gs;
  int x, y;
  int code = -1;
  int reply_x = -1, reply_y = -1;
};

void* Judge(void* arg) {
  Job& job = *static_cast<Job*>(arg);
  Classification move = ClassifyMove(*job.gs, job.x, job.y);
  job.code = move.code;
  if (move.code != MoveThree) move.code = MoveOrdinary;
  job.gs->Board[job.x][job.y] = CellBlack;
  const WhiteReply r = ChooseWhiteReply(*job.gs, move);
  job.gs->Board[job.x][job.y] = CellEmpty;
  job.reply_x = r.x;
  job.reply_y = r.y;
  return nullptr;
}

void RunOnSmallStack(const DrawnPosition& position);

TEST(SmallStack, DeepestClassificationsFitA256KiBStack) {
  for (const DrawnPosition* position : kWorstPositions) {
    SCOPED_TRACE(position->name);
    RunOnSmallStack(*position);
  }
}

void RunOnSmallStack(const DrawnPosition& position) {
  auto gs = std::make_unique<GameState>();
  int x = 0, y = 0;
  PlaceDrawn(*gs, position, x, y);
  Job expected{gs.get(), x, y};
  Judge(&expected);

  // The stack sits above a guard page, so an overflow is a crash, not a
  // silent write into other memory.
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  void* region = ::mmap(nullptr, kStackBytes + page, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  ASSERT_NE(region, MAP_FAILED);
  ASSERT_EQ(::mprotect(region, page, PROT_NONE), 0);
  unsigned char* stack = static_cast<unsigned char*>(region) + page;
  std::memset(stack, kPaint, kStackBytes);

  pthread_attr_t attr;
  ASSERT_EQ(::pthread_attr_init(&attr), 0);
  ASSERT_EQ(::pthread_attr_setstack(&attr, stack, kStackBytes), 0);
  Job job{gs.get(), x, y};
  pthread_t thread;
  ASSERT_EQ(::pthread_create(&thread, &attr, Judge, &job), 0);
  ASSERT_EQ(::pthread_join(thread, nullptr), 0);
  ::pthread_attr_destroy(&attr);

  // The stack grows down: the lowest byte no longer painted marks its depth.
  std::size_t untouched = 0;
  while (untouched < kStackBytes && stack[untouched] == kPaint) ++untouched;
  const std::size_t used = kStackBytes - untouched;
  ::munmap(region, kStackBytes + page);

  EXPECT_EQ(job.code, expected.code);
  EXPECT_EQ(job.reply_x, expected.reply_x);
  EXPECT_EQ(job.reply_y, expected.reply_y);
  std::printf("%s: %d nested calls, depth %d, %zu bytes of stack (%zu per level)\n", position.name,
              position.nested_calls, position.depth, used,
              used / static_cast<std::size_t>(position.depth));
  ::testing::Test::RecordProperty(
      std::string("stack_bytes_depth_") + std::to_string(position.depth), static_cast<int>(used));
  EXPECT_LT(used, kStackBytes / 2);
}

}  // namespace
}  // namespace kuvela::testing
