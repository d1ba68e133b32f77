// SPDX-License-Identifier: MIT
// The play folder, where the program runs: its collection, progress file
// and stone sound, brought up to date from the bundled ones before each
// start. A collection the user changed or chose is never replaced, and no
// solved mark is lost:
// - a missing file is copied from the bundle (a missing progress file is a
//   first one for the collection that is there);
// - a collection that is byte for byte an earlier bundled one is replaced by
//   the bundled one, and each solved mark follows its problem, found by its
//   position and scripted answers (the 15 rows of cell codes), wherever it
//   moved; notes, hints and authors may change;
// - a progress file shorter than its collection gets the missing marks,
//   unsolved, with its sound setting kept.
// The files replaced are kept beside the new ones as kuvela31.PZL.bak and
// kuvela31.DAT.bak, except that a progress file never replaces a backup
// that holds more solved marks (an empty file holds least of all); an
// upgrade then keeps the progress file it replaces as
// kuvela31.DAT.XXXXXXXX.bak (the first 8 hex digits of its SHA-256), so
// that no progress file is ever deleted. A
// progress file the game would refuse (a mark too long, or not even the
// sound setting), or one cut off inside a line, takes the marks of a backup
// the game reads whole when there is one (beside what a cut file holds), and is
// kept aside as kuvela31.DAT.damaged-YYYYMMDD-HHMMSS; without one it is left
// as it is and named in `damaged`, and no upgrade reads it. A collection the
// game cannot read is kept aside the same way (kuvela31.PZL.damaged-...) and
// the bundled one takes its place, the progress file as it is. Only regular
// files are read: a FIFO, a device, a folder, a dangling link or a file that
// cannot be read among the folder's files is refused at once, naming it. An upgrade cut off at any
// moment leaves the old pair or the new one with its carried marks, never the new marks beside the
// old collection: the journal kuvela31.upgrade is there from the moment both backups are whole
// until both new files are, and a start that finds it puts the backed-up pair back and upgrades
// again. Where the progress backup was kept, the journal itself holds the progress file it
// replaces. An upgrade that fails part way puts the old pair back before it returns, and one that
// cannot make its backups does not begin. Temporary files of a start cut off are removed by the
// next one.
#ifndef KUVELA_FILES_PLAY_FOLDER_HPP
#define KUVELA_FILES_PLAY_FOLDER_HPP

#include <functional>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "files/file_names.hpp"

namespace kuvela {

inline constexpr const char* kBackupSuffix = ".bak";
inline constexpr const char* kUpgradeJournalName = "kuvela31.upgrade";
// A damaged file kept aside: "kuvela31.DAT" (or "kuvela31.PZL") + this +
// "YYYYMMDD-HHMMSS" (the local time), with "-2", "-3", ... after it when that
// name is taken.
inline constexpr const char* kDamagedSuffix = ".damaged-";

struct Bundle {
  // Holds kuvela31.PZL and the first kuvela31.DAT for it.
  std::string folder;
  // The stone sound to copy as kuvela31.wav; none when it does not exist.
  std::string sound;
  // SHA-256 digests (Sha256Hex) of the collections bundled before.
  std::vector<std::string> earlier;
  // Called after each step of an upgrade that changed the disk, numbered
  // from 1; what a test throws there cuts the upgrade off at that point.
  std::function<void(int step)> after_upgrade_step;
};

// What kept the folder from being ready, for a reader's own words.
enum class PlayFolderProblem {
  kNone,
  kNoFolder,        // the play folder cannot be made
  kNoCollection,    // the bundle has no collection
  kBadCollection,   // the bundled collection cannot be read as one
  kUnwritable,      // a file of the folder cannot be written
  kProgressFailed,  // the progress file cannot be saved; error says why
  kNameTooLong,     // the names of the folder's files would not fit a path
  kDiskFull,        // a file or the folder cannot be written: no room left
  kNotAFile,        // a FIFO, a device or a folder where a file should be
  kDanglingLink,    // a symbolic link to nothing where a file should be
  kUnreadable,      // a file that cannot be read (another user's, ...)
};

struct PlayFolderReport {
  std::string error;  // empty when the folder is ready; UTF-8
  PlayFolderProblem problem = PlayFolderProblem::kNone;
  std::string file;               // the file or folder concerned
  std::string words;              // the game's own words for the failure, if any
  std::vector<std::string> done;  // what was changed, a sentence each
  // The folder is ready but for its progress file, which the game would
  // refuse (a mark too long) and no backup could stand in for: left as it
  // is, named here (UTF-8). StartProgressAfresh is the way on.
  std::string damaged;
};

PlayFolderReport PreparePlayFolder(const std::string& folder, const Bundle& bundle);

// A failure's words for the user's box (UTF-8), in Japanese as the game's
// own boxes are: what went wrong, and the file or folder on a line below.
std::string JapaneseWords(const PlayFolderReport& report);

// Keeps the damaged progress file of `folder` aside (kDamagedSuffix) and
// puts a first one in its place, for the collection there: no problem
// solved, sound on. Then prepare the folder again.
PlayFolderReport StartProgressAfresh(const std::string& folder);

// The play folder made when it is missing, its parents with it, so that a
// lock can be taken on it before it is prepared; PreparePlayFolder starts
// with it. Fails (kNoFolder, kNameTooLong) without making anything.
PlayFolderReport MakePlayFolder(const std::string& folder);

// The digests of a list in sha256sum's format: a digest at the head of each
// line, anything after it ignored, '#' lines and blank lines skipped. An
// unreadable list is an empty one.
std::vector<std::string> ReadDigestList(const std::string& path);

// Solved of `to`, problem by problem: 1 where `from` holds a solved problem
// with the same cell codes. Problems of `to` without one stay as they are.
void CarrySolvedMarks(const GameState& from, GameState& to);

}  // namespace kuvela

#endif  // KUVELA_FILES_PLAY_FOLDER_HPP
