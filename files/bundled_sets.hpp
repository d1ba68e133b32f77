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

// The file in the first set's play folder that names the set started last,
// so that a start without a set plays it again: the name alone, followed by
// a newline, replaced whole (written under another name and renamed). It is
// written only once a set other than the first has been started; a missing
// or unreadable file, or one that names no set, means the first set.
inline constexpr std::string_view kLastSetFileName = "kuvela-set";

// The set a kuvela-set file's bytes name: its name, an end of line after
// it taken off ("\n" or "\r\n"); the first set for anything else.
constexpr const BundledSet& RememberedSet(std::string_view bytes) {
  if (bytes.ends_with('\n')) bytes.remove_suffix(1);
  if (bytes.ends_with('\r')) bytes.remove_suffix(1);
  const BundledSet* set = FindBundledSet(bytes);
  return set ? *set : kBundledSets[0];
}

}  // namespace kuvela

#endif  // KUVELA_FILES_BUNDLED_SETS_HPP
