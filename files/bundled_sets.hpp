// SPDX-License-Identifier: MIT
// The sets of problems that come with the program, easiest first. Each is a
// collection with its first progress file and the digests of its earlier
// editions, in a folder of the bundle:
//   <data>/kuvela31.PZL, kuvela31.DAT, bundled-collections.sha256  (the first)
//   <data>/sets/NAME/kuvela31.PZL, kuvela31.DAT, bundled-collections.sha256
// and each is played in a play folder of its own: the first in the play
// folder the program has always used, every other one in the folder NAME
// inside it. An upgrade only ever replaces a collection by a later edition of
// the same set.
#ifndef KUVELA_FILES_BUNDLED_SETS_HPP
#define KUVELA_FILES_BUNDLED_SETS_HPP

#include <array>
#include <string_view>

namespace kuvela {

struct BundledSet {
  std::string_view name;      // what `--collection NAME` takes, ASCII
  std::string_view folder;    // the set's folder in the bundle; "" for the first
  std::string_view play;      // its play folder inside the first one; "" for the first
  std::string_view title_ja;  // UTF-8
  std::string_view title_en;
};

inline constexpr std::array<BundledSet, 5> kBundledSets{{
    {"basic", "", "", "初級", "Basic"},
    {"mid", "sets/mid", "mid", "中級", "Intermediate"},
    {"hard", "sets/hard", "hard", "上級", "Advanced"},
    {"expert", "sets/expert", "expert", "有段", "Expert"},
    {"master", "sets/master", "master", "名人", "Master"},
}};

// The set of that name, or nullptr.
constexpr const BundledSet* FindBundledSet(std::string_view name) {
  for (const BundledSet& set : kBundledSets) {
    if (set.name == name) return &set;
  }
  return nullptr;
}

}  // namespace kuvela

#endif  // KUVELA_FILES_BUNDLED_SETS_HPP
