#include <cstdio>

#include "tools/commands.hpp"

namespace kuvela::tool {

int RunSolve(const Args&) {
  std::fputs("kuvela-tool: solve is not available yet\n", stderr);
  return 2;
}

}  // namespace kuvela::tool
