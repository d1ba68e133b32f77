// SPDX-License-Identifier: MIT
// The smallest page of the same kind, for comparing costs: one canvas the
// size of the game's client area, filled once with white through
// putImageData, as the game shows its first board.
#include <emscripten.h>

#include <cstdint>
#include <vector>

// clang-format off
EM_JS(void, show, (const std::uint32_t* pixels, int width, int height), {
  const canvas = document.getElementById("board");
  canvas.width = width;
  canvas.height = height;
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                              width, height);
  canvas.getContext("2d").putImageData(image, 0, 0);
  (window.kuvelaLog = window.kuvelaLog || []).push({what: "board", t: performance.now()});
});
// clang-format on

int main() {
  const int width = 553, height = 333;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFFFFFFFFu);
  show(pixels.data(), width, height);
  return 0;
}
