// SPDX-License-Identifier: MIT
#include "win32/win_text.hpp"

#include "files/cp932_text.hpp"

namespace kuvela {

std::wstring FromCp932(std::string_view bytes) { return Cp932ToWide(bytes); }

}  // namespace kuvela
