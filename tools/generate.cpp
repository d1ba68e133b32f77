#include <cstdio>

#include "tools/commands.hpp"

namespace kuvela::tool {

int RunGenerate(const Args&) {
  std::fputs("kuvela-tool: generate is not available yet\n", stderr);
  return 2;
}

}  // namespace kuvela::tool
