// SPDX-License-Identifier: MIT
#include "files/play_folder.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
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
  Failure(PlayFolderProblem problem, const fs::path& file, const std::string& what,
          const std::string& words = "")
      : std::runtime_error(what), problem_(problem), file_(file.string()), words_(words) {}
  PlayFolderProblem problem() const { return problem_; }
  const std::string& file() const { return file_; }
  const std::string& words() const { return words_; }

 private:
  PlayFolderProblem problem_;
  std::string file_;
  std::string words_;
};

bool Full(int err) {
#ifdef EDQUOT
  if (err == EDQUOT) return true;
#endif
  return err == ENOSPC;
}
bool Full(const std::error_code& ec) {
  return ec == std::errc::no_space_on_device ||
         (ec.category() == std::generic_category() && Full(ec.value()));
}

// A cause in the words a player can act on: a full disk is said so.
std::string Cause(int err) {
  if (Full(err)) return "the disk is full";
  return err ? std::strerror(err) : "a write failed";
}
std::string Why(const std::error_code& ec) { return Full(ec) ? "the disk is full" : ec.message(); }

// The problem of a write that failed: a full disk, or `otherwise`.
PlayFolderProblem WriteProblem(bool full, PlayFolderProblem otherwise) {
  return full ? PlayFolderProblem::kDiskFull : otherwise;
}

// The longest name made in the folder: a kept progress file,
// "kuvela31.DAT.XXXXXXXX.bak", with a new file's ".new-" and 16 hex digits
// (longer than "kuvela31.DAT.bak" with the crash-safe replace's
// ".tmp-XXXXXX", or a damaged file kept aside,
// "kuvela31.DAT.damaged-YYYYMMDD-HHMMSS-NN").
constexpr std::size_t kLongestName = 46;
#ifdef _WIN32
constexpr std::size_t kLongestPath = 259;  // MAX_PATH less its terminator
#else
constexpr std::size_t kLongestPath = PATH_MAX - 1;
#endif

constexpr const char kNewInfix[] = ".new-";
constexpr std::size_t kNewTailDigits = 16;
// The crash-safe replace's temporary names: "<name>.tmp-" and six characters.
constexpr const char kTempInfix[] = ".tmp-";
constexpr std::size_t kTempTailChars = 6;

// A name no other start uses at the same time.
std::string UniqueTail() {
  std::random_device random;
  const unsigned long long n =
      (static_cast<unsigned long long>(random()) << 32) ^ static_cast<unsigned long long>(random());
  char tail[kNewTailDigits + 1];
  std::snprintf(tail, sizeof tail, "%016llx", n);
  return tail;
}

// Whether `name` is a temporary file of `file` made by a write cut off.
bool TemporaryOf(const std::string& name, const std::string& file) {
  const auto tail = [&](const char* infix, std::size_t length) {
    const std::string head = file + infix;
    return name.size() == head.size() + length && name.compare(0, head.size(), head) == 0;
  };
  if (tail(kTempInfix, kTempTailChars)) return true;
  if (!tail(kNewInfix, kNewTailDigits)) return false;
  return name.find_first_not_of("0123456789abcdef", file.size() + std::strlen(kNewInfix)) ==
         std::string::npos;
}

// Removes in `folder` the temporary files of `names` that writes cut off
// left; how many.
int RemoveTemporaries(const fs::path& folder, const std::vector<std::string>& names) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const std::string& file : names) {
      std::error_code gone;
      if (TemporaryOf(name, file) && fs::remove(it->path(), gone)) ++removed;
    }
  }
  return removed;
}

// Whole or not at all: an existing file through the crash-safe replace; a
// new one written under a temporary name and renamed, so that no one ever
// meets half a file. A failure names the file, never the temporary one.
void WriteWhole(const fs::path& path, const std::string& bytes) {
  if (Present(path)) {
    errno = 0;
    const ReplaceResult result = ReplaceWholeFile(path.string(), bytes);
    const int err = errno;
    switch (result) {
      case ReplaceResult::kReplaced:
        return;
      case ReplaceResult::kUnwritable:
        if (Full(err))
          throw Failure(PlayFolderProblem::kDiskFull, path,
                        "cannot write " + path.string() + ": the disk is full");
        throw Failure(PlayFolderProblem::kUnwritable, path,
                      "cannot write " + path.string() + ": it or its folder is read-only");
      case ReplaceResult::kFailed:
        throw Failure(WriteProblem(Full(err), PlayFolderProblem::kUnwritable), path,
                      "cannot write " + path.string() + ": " + Cause(err));
    }
  }
  // A name of this process's own: several first starts may meet here when
  // the folder takes no lock.
  const fs::path temp = path.string() + kNewInfix + UniqueTail();
  errno = 0;
  std::FILE* f = std::fopen(temp.string().c_str(), "wb");
  if (!f) {
    const int err = errno;
    throw Failure(WriteProblem(Full(err), PlayFolderProblem::kUnwritable), path,
                  "cannot write " + path.string() + ": " + Cause(err));
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int err = written ? 0 : errno;
  errno = 0;
  const bool closed = std::fclose(f) == 0;
  if (!closed && err == 0) err = errno;
  if (!closed || !written) {
    std::remove(temp.string().c_str());
    throw Failure(WriteProblem(Full(err), PlayFolderProblem::kUnwritable), path,
                  "cannot write " + path.string() + ": " + Cause(err));
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.string().c_str());
    throw Failure(WriteProblem(Full(ec), PlayFolderProblem::kUnwritable), path,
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

// Every token of a progress file that the game or a save ever reads (the
// sound setting and up to 109 marks), one a line as a save writes them;
// false when one is too long or reading fails.
bool ProgressTokenLines(const fs::path& path, std::string& lines) {
  OpenRefusal why;
  std::FILE* f = OpenRegularFile(path.string(), why);
  if (!f) return false;
  TokenReader reader(f);
  std::string token;
  lines.clear();
  TokenReader::Result r = TokenReader::Result::kToken;
  for (int n = 0; n <= kMaxProblems; ++n) {
    r = reader.Next(token, kMaxProgressTokenBytes);
    if (r != TokenReader::Result::kToken) break;
    lines += token + "\r\n";
  }
  const bool closed = std::fclose(f) == 0;
  return closed && (r == TokenReader::Result::kToken || r == TokenReader::Result::kEnd);
}

// What a backup keeps of `path`: every byte, or, for a progress file too
// large to be read whole (the game reads any size), every token the game
// reads, so that no size of progress file goes without its backup. An
// upgrade that cannot have its backup does not begin.
std::string BackupBytes(const fs::path& path, bool progress) {
  std::string bytes;
  OpenRefusal why = OpenRefusal::kNone;
  if (ReadWholeFile(path, bytes, &why)) return bytes;
  if (progress && why == OpenRefusal::kTooLarge && ProgressTokenLines(path, bytes)) return bytes;
  throw Failure(PlayFolderProblem::kUnreadable, path,
                "cannot back up " + path.string() + ": it cannot be read");
}

void Backup(const fs::path& path, bool progress = false) {
  if (Present(path)) WriteDurably(path.string() + kBackupSuffix, BackupBytes(path, progress));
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
  OpenRefusal why;
  std::FILE* f = OpenRegularFile(path.string(), why);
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
  errno = 0;
  const SaveResult saved = SaveProgress(gs, sound_on, progress.string());
  const int err = errno;
  if (saved == SaveResult::kSaved) return;
  std::string cause;
  switch (saved) {
    case SaveResult::kMissing:
      cause = "it is not there";
      break;
    case SaveResult::kUnwritable:
      cause = Full(err) ? "the disk is full" : "it or its folder is read-only";
      break;
    default:
      cause = Cause(err);
      break;
  }
  throw Failure(PlayFolderProblem::kProgressFailed, progress,
                "cannot write the progress file " + progress.string() + ": " + cause,
                Cp932ToUtf8(SaveFailureMessage(saved)));
}

// What a progress file is worth as a backup: its solved marks up to the
// first one the game would not read; -1 for one without even the sound
// token (empty, or not there).
int ProgressWorth(const fs::path& path) {
  OpenRefusal why;
  std::FILE* f = OpenRegularFile(path.string(), why);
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
  Backup(progress, true);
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

// The files of the play folder that are ours to read and write.
const std::vector<std::string>& OwnFiles() {
  static const std::vector<std::string> names = {
      kProblemFileName,
      kProgressFileName,
      kSoundFileName,
      std::string(kProblemFileName) + kBackupSuffix,
      std::string(kProgressFileName) + kBackupSuffix,
      kUpgradeJournalName,
  };
  return names;
}

std::string KindOf(const fs::file_status& st) {
  switch (st.type()) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "no regular file";
  }
}

// Where one of the folder's files should be: nothing, or a regular file that
// can be read. Anything else is refused at once, naming it: a FIFO would
// hold the first read for ever, and a link to nothing or another user's
// file would leave the game to say only that its data is bad.
void CheckFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(path, ec);
  if (!fs::exists(link)) return;
  const fs::file_status st = fs::status(path, ec);
  if (fs::is_symlink(link) && !fs::exists(st)) {
    std::error_code no;
    const fs::path to = fs::read_symlink(path, no);
    throw Failure(PlayFolderProblem::kDanglingLink, path,
                  path.string() + " is a link to " + to.string() + ", which is not there");
  }
  if (!fs::is_regular_file(st))
    throw Failure(PlayFolderProblem::kNotAFile, path,
                  path.string() + " is " + KindOf(st) + ", not a file");
  OpenRefusal why;
  errno = 0;
  std::FILE* f = OpenRegularFile(path.string(), why);
  const int err = errno;
  if (!f)
    throw Failure(
        PlayFolderProblem::kUnreadable, path,
        "cannot read " + path.string() + ": " + (err ? std::strerror(err) : "it cannot be opened"));
  std::fclose(f);
}

// Keeps `file` as it is under a name of its own beside it (kDamagedSuffix
// and the local time), before it is replaced: a second name for the same
// bytes where the file system has them, else a copy.
fs::path SetAside(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "00000000-000000";
  if (const std::tm* local = std::localtime(&now))
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  const std::string head = file.string() + kDamagedSuffix + stamp;
  fs::path aside = head;
  for (int n = 2; Present(aside); ++n) aside = head + "-" + std::to_string(n);
  std::error_code ec;
  // The real file behind a link: the link's own name would follow the
  // replaced content.
  const fs::path real = fs::canonical(file, ec);
  if (!ec) fs::create_hard_link(real, aside, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(file, aside, ec);
  }
  if (ec)
    throw Failure(WriteProblem(Full(ec), PlayFolderProblem::kUnwritable), aside,
                  "cannot keep " + file.string() + " aside as " + aside.string() + ": " + Why(ec));
  return aside;
}

// Whether the file's last byte ends a line, as every save leaves it.
bool EndsWithLineEnd(const fs::path& path) {
  OpenRefusal why;
  std::FILE* f = OpenRegularFile(path.string(), why);
  if (!f) return false;
  const bool ends = std::fseek(f, -1, SEEK_END) == 0 && std::fgetc(f) == '\n';
  std::fclose(f);
  return ends;
}

enum class ProgressCheck { kFine, kDamaged };

// A progress file the game would refuse and no completion mends (a mark too
// long, or not even the sound setting), or one cut off inside a line, takes
// the marks of its backup (with what a cut file still holds) when
// the game would read that one whole: read beside the collection backup it
// belongs to when there is one (an upgrade's pair), carried to the
// collection's problems by their cells; beside the collection itself
// otherwise. The damaged file is kept aside. kDamaged: a mark too long and
// no such backup, so the file stays as it is.
ProgressCheck TakeMarksOfBackup(const fs::path& collection, const fs::path& progress,
                                PlayFolderReport& report) {
  if (!Present(progress)) return ProgressCheck::kFine;
  const auto current = ReadCollection(collection);
  if (!current) return ProgressCheck::kFine;  // the game reports the collection
  const int tokens = CountProgressTokens(progress, current->ProblemCount + 1);
  // A file short of marks whose last line is whole is one for a shorter
  // collection, completed as it is; one that ends inside a line was cut off.
  const bool cut = tokens > 0 && tokens <= current->ProblemCount && !EndsWithLineEnd(progress);
  if (tokens > 0 && !cut) return ProgressCheck::kFine;
  const fs::path backup = progress.string() + kBackupSuffix;
  const fs::path old_collection = collection.string() + kBackupSuffix;
  std::unique_ptr<GameState> old;
  std::string mine, theirs;
  if (Present(old_collection) && ReadWholeFile(old_collection, theirs) &&
      ReadWholeFile(collection, mine) && theirs != mine)
    old = ReadCollection(old_collection);
  const GameState& owner = old ? *old : *current;
  if (!Present(backup) ||
      CountProgressTokens(backup, owner.ProblemCount + 1) != owner.ProblemCount + 1)
    return tokens < 0 ? ProgressCheck::kDamaged : ProgressCheck::kFine;
  auto marks = std::make_unique<GameState>(owner);
  const bool sound_on = ReadProgressInto(*marks, backup, kFirstSoundOn);
  if (marks->LoadStatus != LoadOk)
    return tokens < 0 ? ProgressCheck::kDamaged : ProgressCheck::kFine;
  auto restored = std::make_unique<GameState>(*current);
  for (int n = 1; n <= restored->ProblemCount; ++n) restored->Solved[n] = false;
  // What a file cut off still holds stays, beside the backup's marks, but
  // for its last token, which the cut may have shortened.
  bool sound = sound_on;
  if (cut) {
    sound = ReadProgressInto(*restored, progress, sound_on);
    if (tokens == 1) {
      sound = sound_on;
    } else {
      restored->Solved[tokens - 1] = false;
    }
  }
  restored->LoadStatus = LoadOk;
  if (old) {
    CarrySolvedMarks(*marks, *restored);
  } else {
    for (int n = 1; n <= restored->ProblemCount; ++n)
      restored->Solved[n] = restored->Solved[n] || marks->Solved[n];
  }
  const fs::path aside = SetAside(progress);
  SaveFor(*restored, progress, sound);
  report.done.push_back("kept the damaged progress file aside as " + aside.filename().string() +
                        " and took the marks of " + backup.filename().string());
  return ProgressCheck::kFine;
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
    std::string bytes, now;
    if (file == progress && holds_progress) {
      bytes = said.substr(std::strlen(kJournalHoldingProgress));
    } else if (!ReadWholeFile(file.string() + kBackupSuffix, bytes)) {
      continue;
    }
    // A file that is as it was stays: on a full disk the failed upgrade's
    // pair goes back with the one write it needs.
    if (!ReadWholeFile(file, now) || now != bytes) WriteWhole(file, bytes);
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
  const bool backed_up = BackupProgress(progress);
  const std::string kept = backed_up ? "" : BackupBytes(progress, true);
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
  if (ec && Full(ec))
    throw Failure(PlayFolderProblem::kDiskFull, play,
                  "cannot make the play folder " + play.string() + ": the disk is full",
                  "プレイフォルダが作れません\nディスクがいっぱいです");
  if (ec)
    throw Failure(PlayFolderProblem::kNoFolder, play,
                  "cannot make the play folder " + play.string() + ": " + Why(ec));
}

PlayFolderReport Reported(const Failure& e) {
  PlayFolderReport report;
  report.error = e.what();
  report.problem = e.problem();
  report.file = e.file();
  report.words = e.words();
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
      what = "ファイルが書き込めません";
      break;
    case PlayFolderProblem::kNameTooLong:
      what = "プレイフォルダの名前が長すぎます";
      break;
    case PlayFolderProblem::kDiskFull:
      what = "ディスクがいっぱいです";
      break;
    case PlayFolderProblem::kNotAFile:
      what = "ファイルではありません";
      break;
    case PlayFolderProblem::kDanglingLink:
      what = "リンク先がありません";
      break;
    case PlayFolderProblem::kUnreadable:
      what = "ファイルが読めません";
      break;
  }
  // The game's own words where it has them, as its boxes say them.
  if (!report.words.empty()) what = report.words;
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
  bool checked = false;
  try {
    Make(play);

    const int removed = RemoveTemporaries(play, OwnFiles());
    if (removed > 0)
      report.done.push_back("removed " + std::to_string(removed) +
                            " temporary file(s) of a start cut off");
    for (const std::string& name : OwnFiles()) CheckFile(play / name);
    checked = true;

    // A set whose bundle is not installed still plays what its folder holds.
    std::string bundled;
    const bool have_bundled = ReadWholeFile(from / kProblemFileName, bundled);
    if (!have_bundled && !Present(collection))
      throw Failure(
          PlayFolderProblem::kNoCollection, from / kProblemFileName,
          "no problem collection (" + std::string(kProblemFileName) + ") in " + from.string());

    if (Present(journal)) PutBackTheOldPair(collection, progress, journal, report);

    if (!Present(collection)) {
      WriteWhole(collection, bundled);
      std::string first;
      if (!Present(progress) && ReadWholeFile(from / kProgressFileName, first))
        WriteWhole(progress, first);
    } else if (have_bundled && !ReadCollection(collection) &&
               ReadCollection(from / kProblemFileName)) {
      // A collection the game cannot read is mended from the bundle; the
      // progress file stays, its marks where they were.
      const fs::path aside = SetAside(collection);
      WriteWhole(collection, bundled);
      report.done.push_back("kept the collection the game cannot read aside as " +
                            aside.filename().string() + " and put the bundled one in its place");
    }

    // A progress file nothing mends is left to the player's choice; the
    // rest of the folder is made ready all the same.
    if (TakeMarksOfBackup(collection, progress, report) == ProgressCheck::kDamaged) {
      report.damaged = progress.string();
    } else {
      if (have_bundled) {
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
    }

    std::string sound;
    if (!Present(play / kSoundFileName) && ReadWholeFile(bundle.sound, sound))
      WriteWhole(play / kSoundFileName, sound);
  } catch (const Failure& e) {
    const std::vector<std::string> done = report.done;
    report = Reported(e);
    report.done = done;
    // An upgrade that failed part way is undone before the game can meet
    // its new marks beside the old collection; what cannot be put back now
    // the journal leaves to the next start.
    if (checked && Present(journal)) {
      try {
        PutBackTheOldPair(collection, progress, journal, report);
      } catch (const Failure&) {
      }
    }
  }
  return report;
}

PlayFolderReport StartProgressAfresh(const std::string& folder) {
  PlayFolderReport report;
  const fs::path play = folder;
  const fs::path collection = play / kProblemFileName, progress = play / kProgressFileName;
  try {
    CheckFile(collection);
    CheckFile(progress);
    const auto gs = ReadCollection(collection);
    if (!gs)
      throw Failure(PlayFolderProblem::kBadCollection, collection,
                    "the collection " + collection.string() + " cannot be read");
    std::string fresh = std::string(kSoundOnToken) + "\r\n";
    for (int n = 1; n <= gs->ProblemCount; ++n) fresh += std::string(MarkUnsolved) + "\r\n";
    std::string kept;
    if (Present(progress))
      kept = " (the old one is " + SetAside(progress).filename().string() + ")";
    WriteDurably(progress, fresh);
    report.done.push_back("started the collection afresh with a first progress file" + kept);
  } catch (const Failure& e) {
    return Reported(e);
  }
  return report;
}

}  // namespace kuvela
