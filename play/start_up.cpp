// SPDX-License-Identifier: MIT
#include "play/start_up.hpp"

#include <system_error>

#include "play/texts.hpp"

namespace kuvela {

std::string WindowCaption(const BundledSet& set) {
  std::string caption = kAppTitle;
  if (&set != &kDefaultSet) caption += " " + std::string(set.title_cp932);
  return caption;
}

std::filesystem::path SetPlayFolder(const std::filesystem::path& base, const BundledSet& set) {
  return set.play.empty() ? base : base / std::filesystem::path(set.play);
}

const BundledSet* SetOfPlayFolder(const std::filesystem::path& here,
                                  const std::filesystem::path& base, bool strict) {
  if (!base.empty()) {
    for (const BundledSet& set : kBundledSets) {
      // The same folder by any name: through a link, or with another case
      // of letters where the file system folds it.
      std::error_code ec;
      if (std::filesystem::equivalent(here, SetPlayFolder(base, set), ec) && !ec) return &set;
    }
  }
  return strict ? nullptr : &kDefaultSet;
}

}  // namespace kuvela
