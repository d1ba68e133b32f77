// SPDX-License-Identifier: MIT
#include "files/play_folder.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <system_error>

#include "files/cp932_text.hpp"
#include "files/durable_replace.hpp"
#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "files/sha256.hpp"
#include "files/token_reader.hpp"
#include "files/whole_file.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;

// There, a dangling link included: such a name is the user's, not ours to
// fill.
bool Present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

class Failure : public std::runtime_error {
 public:
  Failure(PlayFolderProblem problem, const fs::path& file, const std::string& what)
      : std::runtime_error(what), problem_(problem), file_(file.string()) {}
  PlayFolderProblem problem() const { return problem_; }
  const std::string& file() const { return file_; }

 private:
  PlayFolderProblem problem_;
  std::string file_;
};

std::string Why(const std::error_code& ec) { return ec.message(); }

// The longest name made in the folder: a kept progress file,
// "kuvela31.DAT.XXXXXXXX.bak", with a new file's ".new-" and 16 hex digits.
constexpr std::size_t kLongestName = 46;
#ifdef _WIN32
constexpr std::size_t kLongestPath = 259;  // MAX_PATH less its terminator
#else
constexpr std::size_t kLongestPath = PATH_MAX - 1;
#endif

// A name no other start uses at the same time.
std::string UniqueTail() {
  std::random_device random;
  const unsigned long long n =
      (static_cast<unsigned long long>(random()) << 32) ^ static_cast<unsigned long long>(random());
  char tail[17];
  std::snprintf(tail, sizeof tail, "%016llx", n);
  return tail;
}

// Whole or not at all: an existing file through the crash-safe replace; a
// new one written under a temporary name and renamed, so that no one ever
// meets half a file.
void WriteWhole(const fs::path& path, const std::string& bytes) {
  if (Present(path)) {
    switch (ReplaceWholeFile(path.string(), bytes)) {
      case ReplaceResult::kReplaced:
        return;
      case ReplaceResult::kUnwritable:
        throw Failure(PlayFolderProblem::kUnwritable, path,
                      "cannot write " + path.string() + ": it or its folder is read-only");
      case ReplaceResult::kFailed:
        throw Failure(PlayFolderProblem::kUnwritable, path, "cannot write " + path.string());
    }
  }
  // A name of this process's own: several first starts may meet here when
  // the folder takes no lock.
  const fs::path temp = path.string() + ".new-" + UniqueTail();
  std::FILE* f = std::fopen(temp.string().c_str(), "wb");
  if (!f)
    throw Failure(PlayFolderProblem::kUnwritable, path,
                  "cannot write " + temp.string() + ": " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) {
    std::remove(temp.string().c_str());
    throw Failure(PlayFolderProblem::kUnwritable, path, "cannot write " + temp.string());
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.string().c_str());
    throw Failure(PlayFolderProblem::kUnwritable, path,
                  "cannot write " + path.string() + ": " + Why(ec));
  }
}

// For a file that must be on the disk before the next step builds on it,
// even across a power cut: made empty first when it is new, so that the
// crash-safe replace writes its content.
void WriteDurably(const fs::path& path, const std::string& bytes) {
  if (!Present(path)) WriteWhole(path, "");
  WriteWhole(path, bytes);
}

void Backup(const fs::path& path) {
  std::string bytes;
  if (Present(path) && ReadWholeFile(path, bytes))
    WriteDurably(path.string() + kBackupSuffix, bytes);
}

std::unique_ptr<GameState> ReadCollection(const fs::path& path) {
  auto gs = std::make_unique<GameState>();
  InitGameState(*gs);
  if (!ReadProblemFile(*gs, path.string())) return nullptr;
  return gs;
}

// The tokens of a progress file up to `wanted`; -1 when a token is too long
// or reading fails, a file the program reports itself and that stays as it is.
int CountProgressTokens(const fs::path& path, int wanted) {
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) return -1;
  TokenReader reader(f);
  std::string token;
  int count = 0;
  for (; count < wanted; ++count) {
    const TokenReader::Result r = reader.Next(token, kMaxProgressTokenBytes);
    if (r == TokenReader::Result::kEnd) break;
    if (r != TokenReader::Result::kToken) {
      count = -1;
      break;
    }
  }
  std::fclose(f);
  return count;
}

// The sound setting of a progress file that has none, as a first progress
// file has it.
constexpr bool kFirstSoundOn = true;

// The sound setting the progress file at `path` holds, or `otherwise`;
// marks read into `gs` up to the first one missing.
bool ReadProgressInto(GameState& gs, const fs::path& path, bool otherwise) {
  return ReadProgressFile(gs, path.string()).sound_on.value_or(otherwise);
}

// Writes the progress file for `gs` (Solved, ProblemCount) with `sound_on`,
// creating it first when it is missing; a save that fails is the program's
// own message for it.
void SaveFor(const GameState& gs, const fs::path& progress, bool sound_on) {
  if (!Present(progress)) WriteWhole(progress, "");
  const SaveResult saved = SaveProgress(gs, sound_on, progress.string());
  if (saved != SaveResult::kSaved)
    throw Failure(PlayFolderProblem::kProgressFailed, progress,
                  Cp932ToUtf8(SaveFailureMessage(saved)));
}

// What a progress file is worth as a backup: its solved marks up to the
// first one the game would not read; -1 for one without even the sound
// token (empty, or not there).
int ProgressWorth(const fs::path& path) {
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) return -1;
  TokenReader reader(f);
  std::string token;
  int worth = -1;
  for (int n = 0; n <= kMaxProblems; ++n) {
    if (reader.Next(token, kMaxProgressTokenBytes) != TokenReader::Result::kToken) break;
    if (n == 0) {
      worth = 0;
    } else if (token != MarkUnsolved) {
      ++worth;
    }
  }
  std::fclose(f);
  return worth;
}

// The progress file's backup, unless the one there holds more; false when
// the old backup stays.
bool BackupProgress(const fs::path& progress) {
  const fs::path backup = progress.string() + kBackupSuffix;
  if (Present(backup) && ProgressWorth(backup) > ProgressWorth(progress)) return false;
  Backup(progress);
  return true;
}

void CompleteProgress(const fs::path& collection, const fs::path& progress,
                      PlayFolderReport& report) {
  const auto gs = ReadCollection(collection);
  if (!gs) return;  // the program reports a bad collection itself
  const bool missing = !Present(progress);
  if (!missing) {
    const int tokens = CountProgressTokens(progress, gs->ProblemCount + 1);
    if (tokens < 0 || tokens == gs->ProblemCount + 1) return;
  }
  bool sound_on = kFirstSoundOn;
  bool backed_up = false;
  if (!missing) {
    backed_up = BackupProgress(progress);
    // Reading stops at the first missing mark; the rest stay unsolved.
    sound_on = ReadProgressInto(*gs, progress, sound_on);
  }
  SaveFor(*gs, progress, sound_on);
  const std::string backup = progress.filename().string() + kBackupSuffix;
  report.done.push_back(missing ? "made a first progress file for the collection"
                                : "completed the progress file for the collection's " +
                                      std::to_string(gs->ProblemCount) + " problems (" +
                                      (backed_up ? "the old one is " + backup
                                                 : backup + ", which holds more, stays") +
                                      ")");
}

fs::path KeptProgressName(const fs::path& progress, const std::string& bytes) {
  return progress.string() + "." + Sha256Hex(bytes).substr(0, 8) + kBackupSuffix;
}

// The journal's first line when the progress file's backup holds more than
// the file the upgrade replaces: that file's bytes follow it.
constexpr const char* kJournalHoldingProgress =
    "An upgrade is under way; the collection before it is the .bak one, the progress file "
    "follows this line.\n";

// The collection and its progress file as they were before an upgrade that
// was cut off, from their backups; the journal goes last, so that a cut
// here only means doing it again.
void PutBackTheOldPair(const fs::path& collection, const fs::path& progress,
                       const fs::path& journal, PlayFolderReport& report) {
  std::string said;
  const bool holds_progress =
      ReadWholeFile(journal, said) && said.rfind(kJournalHoldingProgress, 0) == 0;
  for (const fs::path& file : {collection, progress}) {
    std::string bytes;
    if (file == progress && holds_progress) {
      WriteWhole(file, said.substr(std::strlen(kJournalHoldingProgress)));
    } else if (ReadWholeFile(file.string() + kBackupSuffix, bytes)) {
      WriteWhole(file, bytes);
    }
  }
  std::error_code ec;
  fs::remove(journal, ec);
  if (ec)
    throw Failure(PlayFolderProblem::kUnwritable, journal,
                  "cannot remove " + journal.string() + ": " + Why(ec));
  report.done.push_back("put back the collection and progress file of an upgrade cut off");
}

void Upgrade(const fs::path& collection, const fs::path& progress, const fs::path& journal,
             const fs::path& bundled, const std::string& bundled_bytes, const Bundle& bundle,
             PlayFolderReport& report) {
  const auto old = ReadCollection(collection);
  if (!old) return;
  // Read as far as it goes, it would lose every mark after the bad one.
  if (Present(progress) && CountProgressTokens(progress, old->ProblemCount + 1) < 0) return;
  const auto fresh = ReadCollection(bundled);
  if (!fresh)
    throw Failure(PlayFolderProblem::kBadCollection, bundled,
                  "the bundled collection " + bundled.string() + " cannot be read");
  int step = 0;
  const auto done = [&] {
    if (bundle.after_upgrade_step) bundle.after_upgrade_step(++step);
  };
  // A missing progress file is a first one for the old collection; made
  // now, the backups always hold a whole pair to put back.
  if (!Present(progress)) {
    SaveFor(*old, progress, kFirstSoundOn);
    done();
  }
  const bool sound_on = ReadProgressInto(*old, progress, kFirstSoundOn);
  CarrySolvedMarks(*old, *fresh);
  Backup(collection);
  done();
  std::string kept;
  const bool backed_up = BackupProgress(progress);
  if (!backed_up && !ReadWholeFile(progress, kept))
    throw Failure(PlayFolderProblem::kUnwritable, progress, "cannot read " + progress.string());
  done();
  // From here until both new files are whole the journal says that the
  // backups, not the files, are the pair to trust.
  WriteDurably(journal, backed_up ? "An upgrade of " + collection.filename().string() +
                                        " is under way; the files before it are the .bak ones.\n"
                                  : kJournalHoldingProgress + kept);
  done();
  SaveFor(*fresh, progress, sound_on);
  done();
  WriteWhole(collection, bundled_bytes);
  done();
  // The progress file replaced, when the backup that holds more stays,
  // is kept too, under a name of its own bytes: its marks on problems the
  // new edition no longer has are nowhere else.
  if (!backed_up) WriteWhole(KeptProgressName(progress, kept), kept);
  std::error_code ec;
  fs::remove(journal, ec);
  if (ec)
    throw Failure(PlayFolderProblem::kUnwritable, journal,
                  "cannot remove " + journal.string() + ": " + Why(ec));
  done();
  int solved = 0;
  for (int n = 1; n <= fresh->ProblemCount; ++n) solved += fresh->Solved[n];
  report.done.push_back("updated the collection to the bundled one (" +
                        std::to_string(fresh->ProblemCount) + " problems, " +
                        std::to_string(solved) + " solved)");
}

void Make(const fs::path& play) {
  if (play.string().size() + 1 + kLongestName > kLongestPath)
    throw Failure(PlayFolderProblem::kNameTooLong, play,
                  "the name of the play folder " + play.string() + " is too long");
  std::error_code ec;
  fs::create_directories(play, ec);
  if (ec)
    throw Failure(PlayFolderProblem::kNoFolder, play,
                  "cannot make the play folder " + play.string() + ": " + Why(ec));
}

PlayFolderReport Reported(const Failure& e) {
  PlayFolderReport report;
  report.error = e.what();
  report.problem = e.problem();
  report.file = e.file();
  return report;
}

}  // namespace

std::string JapaneseWords(const PlayFolderReport& report) {
  std::string what;
  switch (report.problem) {
    case PlayFolderProblem::kNoFolder:
      what = "プレイフォルダが作れません";
      break;
    case PlayFolderProblem::kNoCollection:
      what = "問題ファイルが見つかりません";
      break;
    case PlayFolderProblem::kBadCollection:
      what = "問題ファイルが異常です";
      break;
    case PlayFolderProblem::kUnwritable:
    case PlayFolderProblem::kNone:
      what = "ファイルが書き込めません";
      break;
    case PlayFolderProblem::kProgressFailed:
      what = report.error;  // the game's own words
      break;
    case PlayFolderProblem::kNameTooLong:
      what = "プレイフォルダの名前が長すぎます";
      break;
  }
  return report.file.empty() ? what : what + "\n" + report.file;
}

PlayFolderReport MakePlayFolder(const std::string& folder) {
  try {
    Make(folder);
  } catch (const Failure& e) {
    return Reported(e);
  }
  return {};
}

void CarrySolvedMarks(const GameState& from, GameState& to) {
  for (int n = 1; n <= to.ProblemCount; ++n) {
    for (int m = 1; m <= from.ProblemCount && !to.Solved[n]; ++m) {
      if (from.Solved[m] && std::memcmp(from.ProblemBoards[m], to.ProblemBoards[n],
                                        sizeof to.ProblemBoards[n]) == 0) {
        to.Solved[n] = true;
      }
    }
  }
}

std::vector<std::string> ReadDigestList(const std::string& path) {
  std::vector<std::string> digests;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return digests;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.size() >= 64 && line[0] != '#' && line.find_first_not_of("0123456789abcdef") >= 64) {
      digests.push_back(line.substr(0, 64));
    }
  }
  return digests;
}

PlayFolderReport PreparePlayFolder(const std::string& folder, const Bundle& bundle) {
  PlayFolderReport report;
  const fs::path play = folder, from = bundle.folder;
  const fs::path collection = play / kProblemFileName, progress = play / kProgressFileName;
  const fs::path journal = play / kUpgradeJournalName;
  try {
    Make(play);

    std::string bundled;
    if (!ReadWholeFile(from / kProblemFileName, bundled))
      throw Failure(
          PlayFolderProblem::kNoCollection, from / kProblemFileName,
          "no problem collection (" + std::string(kProblemFileName) + ") in " + from.string());

    if (Present(journal)) PutBackTheOldPair(collection, progress, journal, report);

    if (!Present(collection)) {
      WriteWhole(collection, bundled);
      std::string first;
      if (!Present(progress) && ReadWholeFile(from / kProgressFileName, first))
        WriteWhole(progress, first);
    } else {
      std::string mine;
      if (ReadWholeFile(collection, mine) && mine != bundled) {
        const std::string digest = Sha256Hex(mine);
        for (const std::string& d : bundle.earlier) {
          if (d == digest) {
            Upgrade(collection, progress, journal, from / kProblemFileName, bundled, bundle,
                    report);
            break;
          }
        }
      }
    }
    CompleteProgress(collection, progress, report);

    std::string sound;
    if (!Present(play / kSoundFileName) && ReadWholeFile(bundle.sound, sound))
      WriteWhole(play / kSoundFileName, sound);
  } catch (const Failure& e) {
    report.error = e.what();
    report.problem = e.problem();
    report.file = e.file();
  }
  return report;
}

}  // namespace kuvela
