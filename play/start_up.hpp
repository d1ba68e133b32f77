// SPDX-License-Identifier: MIT
// The start of a game, decided once for every front end: which bundled set
// it plays, where that set's play folder is, and what the window is called.
#ifndef KUVELA_PLAY_START_UP_HPP
#define KUVELA_PLAY_START_UP_HPP

#include <filesystem>
#include <string>

#include "files/bundled_sets.hpp"

namespace kuvela {

// The window's caption (CP932) for a game of `set`: "KuvelaVer3.1" for the
// default set, the one the program has always played, and the set's
// Japanese title after a space for any other ("KuvelaVer3.1 中級"), so that
// two windows of different sets can be told apart.
std::string WindowCaption(const BundledSet& set);

// The play folder of `set` inside `base`, the default set's play folder.
std::filesystem::path SetPlayFolder(const std::filesystem::path& base, const BundledSet& set);

// The set whose play folder `here` is, `base` being the default set's; the
// default set for any other folder (a folder of the player's own, the
// zip's), nullptr when `here` is none of the play folders and `strict`.
const BundledSet* SetOfPlayFolder(const std::filesystem::path& here,
                                  const std::filesystem::path& base, bool strict);

}  // namespace kuvela

#endif  // KUVELA_PLAY_START_UP_HPP
