// SPDX-License-Identifier: MIT
#include "play/form.hpp"

namespace kuvela {

Form::Form(Window& window) : w_(window), gs_(std::make_unique<GameState>()) {}

void Form::ShowInFaceSlot(Control picture) {
  w_.SetVisible(Image1, false);
  Image1 = picture;
  w_.SetVisible(Image1, true);
}

}  // namespace kuvela
