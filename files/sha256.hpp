// SPDX-License-Identifier: MIT
// SHA-256 of a byte string, to recognise a file by its content: the play
// folder's collection is an earlier bundled one when its digest is on the
// list of those that were shipped.
#ifndef KUVELA_FILES_SHA256_HPP
#define KUVELA_FILES_SHA256_HPP

#include <string>
#include <string_view>

namespace kuvela {

// 64 lowercase hexadecimal digits, as sha256sum prints them.
std::string Sha256Hex(std::string_view bytes);

}  // namespace kuvela

#endif  // KUVELA_FILES_SHA256_HPP
