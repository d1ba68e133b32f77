// SPDX-License-Identifier: MIT
// The one place where the program's CP932 texts become display text.
#ifndef KUVELA_UI_TEXT_HPP
#define KUVELA_UI_TEXT_HPP

#include <QString>
#include <string_view>

namespace kuvela {

// CP932 bytes to a QString. A byte that does not start a valid CP932
// character shows as U+FFFD and conversion goes on with the next byte.
QString FromCp932(std::string_view bytes);

}  // namespace kuvela

#endif  // KUVELA_UI_TEXT_HPP
