#include <cstdio>

#include "tools/commands.hpp"

namespace kuvela::tool {

int RunCheck(const Args&) {
  std::fputs("kuvela-tool: check is not available yet\n", stderr);
  return 2;
}

}  // namespace kuvela::tool
