#include <cstdio>

#include "tools/commands.hpp"

namespace kuvela::tool {

int RunJudge(const Args&) {
  std::fputs("kuvela-tool: judge is not available yet\n", stderr);
  return 2;
}

}  // namespace kuvela::tool
