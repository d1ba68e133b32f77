#include <cstdio>

#include "tools/commands.hpp"

namespace kuvela::tool {

int RunShow(const Args&) {
  std::fputs("kuvela-tool: show is not available yet\n", stderr);
  return 2;
}

}  // namespace kuvela::tool
