// SPDX-License-Identifier: MIT
// Writing a problem collection in the program's file format, and reading
// one back for the tools.
#ifndef KUVELA_PUZZLE_COLLECTION_HPP
#define KUVELA_PUZZLE_COLLECTION_HPP

#include <string>
#include <vector>

#include "puzzle/position.hpp"

namespace kuvela::puzzle {

// The 18 tokens of a record, one per line, CR LF line ends; texts are
// written as they are (CP932). Row tokens are 15 three-digit groups.
std::string FormatProblem(const Problem& p);
std::string FormatCollection(const std::vector<Problem>& problems);
// A first progress file: sound on, every problem unsolved.
std::string FormatFreshProgress(int problems);

// Writes `bytes` as the whole file at `path` through a temporary file that
// then takes its place (files/durable_replace.hpp), so that a full disk, a
// file size limit or a killed run leaves the file as it was. "" when done,
// else the system's reason, for a message.
std::string WriteWholeFile(const std::string& path, const std::string& bytes);
// The same; true when done.
bool WriteFile(const std::string& path, const std::string& bytes);

// The problems of a collection file as the program loads them; false (and
// `error` set) when the loader refuses the file.
bool LoadCollection(const std::string& path, std::vector<Problem>& problems, std::string& error);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_COLLECTION_HPP
