// SPDX-License-Identifier: MIT
// The start of a game, decided once for every front end: which bundled set
// it plays, where that set's play folder is, the single-copy guards, the
// folder's preparation and upgrade (files/play_folder), the set remembered
// for the next start, and what the window is called. A front end gives the
// few things only it can (StartPlatform): its boxes and its words; the
// guards and the durable write are files/'s, the same on every platform.
#ifndef KUVELA_PLAY_START_UP_HPP
#define KUVELA_PLAY_START_UP_HPP

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/bundled_sets.hpp"
#include "files/play_folder.hpp"
#include "files/single_copy.hpp"

namespace kuvela {

// The window's caption (CP932) for a game of `set`: "KuvelaVer3.1" for the
// default set, the one the program has always played, and the set's
// Japanese title after a space for any other ("KuvelaVer3.1 中級"), so that
// two windows of different sets can be told apart.
std::string WindowCaption(const BundledSet& set);

// The play folder of `set` inside `base`, the default set's play folder.
std::filesystem::path SetPlayFolder(const std::filesystem::path& base, const BundledSet& set);

// The set whose play folder `here` is, `base` being the default set's; the
// default set for any other folder (a folder of the player's own, the
// zip's), nullptr when `here` is none of the play folders and `strict`.
const BundledSet* SetOfPlayFolder(const std::filesystem::path& here,
                                  const std::filesystem::path& base, bool strict);

// The set a copy of the program in `folder` plays, started in `here` with
// no set of its own: where `here` is that folder, and the folder above it
// holds the default set's copy (the file `program`), as every other set's
// folder of the unpacked zip does, the set of the folder's name; the
// default set anywhere else.
const BundledSet& SetOfProgramCopy(const std::filesystem::path& here,
                                   const std::filesystem::path& folder,
                                   const std::filesystem::path& program);

// The set a start plays: the one `asked` names, else the one `remembered`
// (the bytes of kLastSetFileName, or none) names, else the default.
const BundledSet& ChooseSet(const BundledSet* asked, std::optional<std::string_view> remembered);

// What kLastSetFileName is to hold after a start of `set`, or nothing when
// it is right as it is (`remembered`, its bytes, or none). Where nothing is
// remembered the default set is, so a player of it alone never gets the file.
std::optional<std::string> SetToRemember(const BundledSet& set,
                                         std::optional<std::string_view> remembered);

// The bytes of kLastSetFileName in `top`, the default set's play folder;
// none when it cannot be read.
std::optional<std::string> RememberedSetBytes(const std::string& top);

// The sets' names, easiest first, as a start's messages list them:
// "intro, basic, mid, hard, expert, master".
std::string SetNames();

// What a start's command line asks for (the Linux launcher's options:
// --collection NAME or --collection=NAME, --play-folder, --start-afresh,
// --collections, --help or -h, --version, "--" ending the options).
struct StartRequest {
  enum class Action { kPlay, kPrintFolder, kListSets, kHelp, kVersion, kRefused };
  Action action = Action::kPlay;
  const BundledSet* set = nullptr;  // the set asked for, if any
  bool start_afresh = false;
  // Why a command line is refused (UTF-8), the user's words and a line for
  // the terminal, with the exit status.
  std::string japanese, english;
  int status = 2;
};
StartRequest ReadStartRequest(const std::vector<std::string>& args);

// What a start needs of the platform it runs on.
class StartPlatform {
 public:
  virtual ~StartPlatform() = default;
  // The single-copy guards, taken for the rest of the process.
  virtual LockResult LockInstance() { return AcquireInstanceLock(kInstanceLockName); }
  virtual LockResult LockFolder(const std::string& folder) { return AcquireFolderLock(folder); }
  // Lets both guards go before a box that may stay open for long, so that
  // a start which may never play turns no other away; false where they
  // stay held.
  virtual bool LetGuardsGo() { return false; }
  // Says a failure that keeps the game from starting (UTF-8): the user's
  // words in Japanese, the file or folder on a line below, and a line for
  // a report.
  virtual void Failed(const std::string& japanese, const std::string& english) = 0;
  // The progress file `file` (UTF-8) is damaged and no backup holds its
  // marks: true when the player chooses to start `set` afresh, the file
  // kept aside.
  virtual bool AskToStartAfresh(const std::string& file, const BundledSet& set) = 0;
  // A sentence for a session log: a change the preparation made, or why
  // the set could not be remembered (which costs only the memory).
  virtual void Note(const std::string&) {}
};

struct StartPlan {
  const BundledSet* set = &kDefaultSet;
  std::string play;  // the set's play folder
  // Where the set's files come from; an empty folder prepares nothing (a
  // copy started in a folder of its own finds its files as they are).
  Bundle bundle;
  bool make_folder = false;   // a missing play folder is made, then locked
  bool start_afresh = false;  // a damaged progress file is started afresh unasked
  // The default set's play folder, which keeps the set started last; "" to
  // remember nothing.
  std::string remember_in;
};

enum class StartResult {
  kPlay,     // the play folder is ready, both guards held
  kRunning,  // another copy holds a guard: the game says so
  kStop,     // the platform has said why the game does not start
};

// The guards, then the play folder made and prepared, a damaged progress
// file started afresh if the player wants, and the set remembered.
StartResult PrepareStart(const StartPlan& plan, StartPlatform& platform);

}  // namespace kuvela

#endif  // KUVELA_PLAY_START_UP_HPP
