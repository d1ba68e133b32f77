#include <cstdio>

#include "tools/commands.hpp"

namespace kuvela::tool {

int RunLoad(const Args&) {
  std::fputs("kuvela-tool: load is not available yet\n", stderr);
  return 2;
}

}  // namespace kuvela::tool
