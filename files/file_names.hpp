// SPDX-License-Identifier: MIT
// The fixed names of the files the program reads from its working folder,
// which is the play folder: the collection, the progress file and the stone
// sound.
#ifndef KUVELA_FILES_FILE_NAMES_HPP
#define KUVELA_FILES_FILE_NAMES_HPP

namespace kuvela {

inline constexpr const char* kProblemFileName = "kuvela31.PZL";
inline constexpr const char* kProgressFileName = "kuvela31.DAT";
inline constexpr const char* kSoundFileName = "kuvela31.wav";

}  // namespace kuvela

#endif  // KUVELA_FILES_FILE_NAMES_HPP
