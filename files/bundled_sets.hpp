// SPDX-License-Identifier: MIT
// The sets of problems that come with the program, easiest first, as the
// table of them, assets/bundled-sets.tsv, says. Each is a collection with
// its first progress file and the digests of its earlier editions, in a
// folder of the bundle:
//   <data>/kuvela31.PZL, kuvela31.DAT, bundled-collections.sha256  (the default)
//   <data>/sets/NAME/kuvela31.PZL, kuvela31.DAT, bundled-collections.sha256
// and each is played in a play folder of its own: the default set, the one
// a first start plays, in the play folder the program has always used,
// every other one in the folder NAME inside it. An upgrade only ever
// replaces a collection by a later edition of the same set.
#ifndef KUVELA_FILES_BUNDLED_SETS_HPP
#define KUVELA_FILES_BUNDLED_SETS_HPP

#include <array>
#include <cstddef>
#include <string_view>

#include "core/cp932_literal.hpp"

namespace kuvela {

struct BundledSet {
  std::string_view name;      // what `--collection NAME` takes, ASCII
  std::string_view folder;    // the set's folder in the bundle; "" for the default
  std::string_view play;      // its play folder inside the default's; "" for the default
  std::string_view title_ja;  // UTF-8
  std::string_view title_en;
  std::string_view title_cp932;  // title_ja as the program's texts are, for its window
};

// The build writes the rows from the table (cmake/BundledSets.cmake).
inline constexpr auto kBundledSets = std::to_array<BundledSet>({
#include "files/bundled_sets.inc"
});

// Where in kBundledSets the default set is: the one played in the play
// folder the program has always used. It need not be the first listed, the
// easiest: a first start opens the set the program has always opened.
constexpr std::size_t DefaultSetIndex() {
  for (std::size_t i = 0; i < kBundledSets.size(); ++i) {
    if (kBundledSets[i].play.empty()) return i;
  }
  return kBundledSets.size();
}
static_assert(DefaultSetIndex() < kBundledSets.size() &&
                  kBundledSets[DefaultSetIndex()].folder.empty(),
              "the default set plays in the top play folder from the top of the bundle");

// The set a start plays when none is asked for and none remembered.
inline constexpr const BundledSet& kDefaultSet = kBundledSets[DefaultSetIndex()];

// The set of that name, or nullptr.
constexpr const BundledSet* FindBundledSet(std::string_view name) {
  for (const BundledSet& set : kBundledSets) {
    if (set.name == name) return &set;
  }
  return nullptr;
}

// The file in the default set's play folder that names the set started
// last, so that a start without a set plays it again: the name alone,
// followed by a newline, replaced whole (written under another name and
// renamed). It is written only once a set other than the default has been
// started; a missing or unreadable file, or one that names no set, means the
// default set.
inline constexpr std::string_view kLastSetFileName = "kuvela-set";

// The set a kuvela-set file's bytes name: its name, an end of line after
// it taken off ("\n" or "\r\n"); the default set for anything else.
constexpr const BundledSet& RememberedSet(std::string_view bytes) {
  if (bytes.ends_with('\n')) bytes.remove_suffix(1);
  if (bytes.ends_with('\r')) bytes.remove_suffix(1);
  const BundledSet* set = FindBundledSet(bytes);
  return set ? *set : kDefaultSet;
}

}  // namespace kuvela

#endif  // KUVELA_FILES_BUNDLED_SETS_HPP
