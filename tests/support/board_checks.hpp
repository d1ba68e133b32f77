// SPDX-License-Identifier: MIT
// Checks on a board that a call must leave as it found it.
#ifndef KUVELA_TESTS_SUPPORT_BOARD_CHECKS_HPP
#define KUVELA_TESTS_SUPPORT_BOARD_CHECKS_HPP

#include <gtest/gtest.h>

#include "support/board_diagram.hpp"

namespace kuvela::testing {

// Runs `call` and fails the test when the board differs afterwards.
template <typename Call>
auto LeavesBoardAsFound(GameState& gs, Call&& call) {
  const BoardSnapshot before(gs);
  auto result = call();
  EXPECT_TRUE(before.Matches(gs)) << "the board was changed by the call";
  return result;
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_BOARD_CHECKS_HPP
