// SPDX-License-Identifier: MIT
// PreparePlayFolder on a fuzzed play folder: its collection, taken for an
// earlier bundled one, its progress file, and the bundled collection that
// replaces it, the upgrade cut off after a fuzzed step and then started
// again. Whatever the bytes:
// - a collection the game cannot read is mended from a bundled one it
//   reads: kept aside byte for byte, the bundled one in its place, and every
//   mark of the progress file where it was;
// - nothing else the game would refuse is rewritten: a collection it cannot
//   read beside a bundled one no better, or a progress file with a mark too
//   long (named as damaged), stays byte for byte, and so does the rest of
//   the folder;
// - no solved mark is lost: each problem solved before is solved after,
//   wherever the new collection put it, and the game reads the progress
//   file it finds.
//
// Input: a byte for the step to cut after (0: none), a byte of flags (bit 0:
// there is a progress file), then the play folder's collection and the
// bundled one, each behind a two-byte little-endian length, and the rest is
// the progress file.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/game_state.hpp"
#include "files/play_folder.hpp"
#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "files/sha256.hpp"
#include "files/token_reader.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

namespace fs = std::filesystem;

struct Cut {};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Part() {
    const std::size_t n = static_cast<std::size_t>(Byte()) | static_cast<std::size_t>(Byte()) << 8;
    return Take(n);
  }
  std::string Rest() { return Take(size_); }

 private:
  std::string Take(std::size_t n) {
    n = std::min(n, size_ - at_);
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  KUVELA_FUZZ_CHECK(out.good());
}

// The bytes of `path`, or none when it is missing.
bool Read(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::unique_ptr<kuvela::GameState> Collection(const fs::path& path) {
  auto gs = std::make_unique<kuvela::GameState>();
  kuvela::InitGameState(*gs);
  if (!kuvela::ReadProblemFile(*gs, path.string())) return nullptr;
  return gs;
}

// The game's refusal that no completion mends: a mark too long among the
// ones it reads.
bool TooLongMark(const fs::path& path, int count) {
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) return false;
  kuvela::TokenReader reader(f);
  std::string token;
  bool too_long = false;
  for (int n = 0; n <= count; ++n) {
    const kuvela::TokenReader::Result r = reader.Next(token, kuvela::kMaxProgressTokenBytes);
    if (r != kuvela::TokenReader::Result::kToken) {
      too_long = r == kuvela::TokenReader::Result::kTooLong;
      break;
    }
  }
  std::fclose(f);
  return too_long;
}

// A folder of the run's own, on a memory file system where there is one:
// the crash-safe replace syncs every file.
const fs::path& Root() {
  static const fs::path root =
      (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
      ("kuvela-upgrade-fuzz-" + std::to_string(::getpid()));
  return root;
}

void RemoveRoot() {
  std::error_code ec;
  fs::remove_all(Root(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Gone after each input: libFuzzer may end the process without exit's
  // handlers.
  struct Cleanup {
    ~Cleanup() { RemoveRoot(); }
  } cleanup;
  const fs::path& root = Root();
  Input input(data, size);
  const int cut_at = input.Byte() % 10;
  const bool has_progress = (input.Byte() & 1) != 0;
  const std::string mine = input.Part(), bundled = input.Part(), progress = input.Rest();

  const fs::path play = root / "play", from = root / "bundle";
  RemoveRoot();
  fs::create_directories(play);
  fs::create_directories(from);
  Write(play / kuvela::kProblemFileName, mine);
  if (has_progress) Write(play / kuvela::kProgressFileName, progress);
  Write(from / kuvela::kProblemFileName, bundled);
  Write(from / kuvela::kProgressFileName, "--------\r\n");

  // What the game reads there now.
  const auto before = Collection(play / kuvela::kProblemFileName);
  const bool mended = before == nullptr && Collection(from / kuvela::kProblemFileName) != nullptr;
  bool refused = before == nullptr;
  std::optional<bool> sound;
  if (before && has_progress) {
    refused = TooLongMark(play / kuvela::kProgressFileName, before->ProblemCount);
    sound = kuvela::ReadProgressFile(*before, (play / kuvela::kProgressFileName).string()).sound_on;
  }

  kuvela::Bundle bundle;
  bundle.folder = from.string();
  bundle.sound = (root / "no-sound").string();
  bundle.earlier = {kuvela::Sha256Hex(mine)};
  bundle.after_upgrade_step = [cut_at](int step) {
    if (step == cut_at) throw Cut{};
  };
  try {
    kuvela::PreparePlayFolder(play.string(), bundle);
  } catch (const Cut&) {
  }
  bundle.after_upgrade_step = nullptr;
  const kuvela::PlayFolderReport report = kuvela::PreparePlayFolder(play.string(), bundle);

  std::string mine_after, progress_after;
  KUVELA_FUZZ_CHECK(Read(play / kuvela::kProblemFileName, mine_after));
  const bool progress_there = Read(play / kuvela::kProgressFileName, progress_after);
  KUVELA_FUZZ_CHECK(!fs::exists(play / kuvela::kUpgradeJournalName));

  if (mended && report.error.empty()) {
    KUVELA_FUZZ_CHECK(mine_after == bundled);
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(play)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(std::string(kuvela::kProblemFileName) + kuvela::kDamagedSuffix, 0) != 0)
        continue;
      std::string kept;
      KUVELA_FUZZ_CHECK(Read(entry.path(), kept) && kept == mine);
      ++aside;
    }
    KUVELA_FUZZ_CHECK(aside == 1);
    if (!has_progress) return 0;
    KUVELA_FUZZ_CHECK(progress_there);
    const auto after = Collection(play / kuvela::kProblemFileName);
    KUVELA_FUZZ_CHECK(after != nullptr);
    if (TooLongMark(play / kuvela::kProgressFileName, after->ProblemCount)) {
      // Damaged and no backup: named, as it was.
      KUVELA_FUZZ_CHECK(!report.damaged.empty());
      KUVELA_FUZZ_CHECK(progress_after == progress);
      return 0;
    }
    // Each mark where it was, the ones it lacked added unsolved.
    const fs::path original = root / "original.DAT";
    Write(original, progress);
    auto marks = std::make_unique<kuvela::GameState>(*after);
    for (int n = 1; n <= marks->ProblemCount; ++n) marks->Solved[n] = false;
    kuvela::ReadProgressFile(*marks, original.string());
    const kuvela::ProgressReadResult read =
        kuvela::ReadProgressFile(*after, (play / kuvela::kProgressFileName).string());
    KUVELA_FUZZ_CHECK(read.status == kuvela::LoadOk);
    for (int n = 1; n <= after->ProblemCount; ++n)
      KUVELA_FUZZ_CHECK(after->Solved[n] == marks->Solved[n]);
    return 0;
  }

  if (refused || !report.error.empty()) {
    KUVELA_FUZZ_CHECK(mine_after == mine);
    KUVELA_FUZZ_CHECK(progress_there == has_progress);
    if (has_progress) KUVELA_FUZZ_CHECK(progress_after == progress);
    return 0;
  }
  // A readable earlier collection is always replaced, by a bundled one the
  // game reads (else the report says so).
  KUVELA_FUZZ_CHECK(mine_after == bundled);
  const auto after = Collection(play / kuvela::kProblemFileName);
  KUVELA_FUZZ_CHECK(after != nullptr);
  KUVELA_FUZZ_CHECK(progress_there);
  const kuvela::ProgressReadResult read =
      kuvela::ReadProgressFile(*after, (play / kuvela::kProgressFileName).string());
  KUVELA_FUZZ_CHECK(read.status == kuvela::LoadOk);
  if (sound) KUVELA_FUZZ_CHECK(read.sound_on == sound);
  for (int m = 1; m <= before->ProblemCount; ++m) {
    if (!before->Solved[m]) continue;
    for (int n = 1; n <= after->ProblemCount; ++n) {
      if (std::memcmp(before->ProblemBoards[m], after->ProblemBoards[n],
                      sizeof after->ProblemBoards[n]) == 0)
        KUVELA_FUZZ_CHECK(after->Solved[n]);
    }
  }
  return 0;
}
