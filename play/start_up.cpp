// SPDX-License-Identifier: MIT
#include "play/start_up.hpp"

#include <system_error>
#include <utility>

#include "files/durable_replace.hpp"
#include "files/whole_file.hpp"
#include "play/texts.hpp"

namespace kuvela {

// Settles which bundled set a start plays and carries that start to the point where the game may
// begin. The small functions turn a command line, a folder or a remembered name into a set;
// PrepareStart then acts on a finished plan: guards first, then the folder, then the memory of the
// set. What has to be said or asked goes through the StartPlatform it is given. The default set is
// recognised by its address, so a set passed in has to be the table's own entry and not a copy.
std::string WindowCaption(const BundledSet& set) {
  std::string caption = kAppTitle;
  if (&set != &kDefaultSet) caption += " " + std::string(set.title_cp932);
  return caption;
}

std::filesystem::path SetPlayFolder(const std::filesystem::path& base, const BundledSet& set) {
  // Joining an empty name would leave a separator at the end of the path, so a set without a
  // folder name gets `base` unchanged.
  return set.play.empty() ? base : base / std::filesystem::path(set.play);
}

const BundledSet* SetOfPlayFolder(const std::filesystem::path& here,
                                  const std::filesystem::path& base, bool strict) {
  if (!base.empty()) {
    for (const BundledSet& set : kBundledSets) {
      // The same folder by any name: through a link, or with another case
      // of letters where the file system folds it.
      std::error_code ec;
      // With an error code the call does not throw, and a set's folder that cannot be compared,
      // such as one not made yet, simply does not match.
      if (std::filesystem::equivalent(here, SetPlayFolder(base, set), ec) && !ec) return &set;
    }
  }
  // Without `strict` the result is never null; SetOfProgramCopy dereferences it on the strength of
  // that.
  return strict ? nullptr : &kDefaultSet;
}

const BundledSet& SetOfProgramCopy(const std::filesystem::path& here,
                                   const std::filesystem::path& folder,
                                   const std::filesystem::path& program) {
  std::error_code ec;
  if (!std::filesystem::equivalent(here, folder, ec) || ec) return kDefaultSet;
  // The parent comes from the text of the path, not from the disk, so `here` has to be spelled
  // with its parent folder in it.
  const std::filesystem::path top = here.parent_path();
  if (!std::filesystem::exists(top / program, ec)) return kDefaultSet;
  return *SetOfPlayFolder(here, top, false);
}

const BundledSet& ChooseSet(const BundledSet* asked, std::optional<std::string_view> remembered) {
  if (asked) return *asked;
  return remembered ? RememberedSet(*remembered) : kDefaultSet;
}

std::optional<std::string> SetToRemember(const BundledSet& set,
                                         std::optional<std::string_view> remembered) {
  const std::string line = std::string(set.name) + "\n";
  // The whole line is compared, newline included: for the set "mid", "mid\n" is left alone but a
  // bare "mid" is written again. Going back to the default set after "mid\n" does write its name,
  // or the next start would still play "mid".
  if (remembered ? *remembered == line : &set == &kDefaultSet) return std::nullopt;
  return line;
}

std::string SetNames() {
  std::string names;
  for (const BundledSet& set : kBundledSets) {
    if (!names.empty()) names += ", ";
    names += set.name;
  }
  return names;
}

// Arguments are read from left to right, and the first one that asks for help, the version or the
// list, or that is refused, ends the reading: "--help --bogus" shows the help, "--bogus --help" is
// refused. Of several --collection options the last one counts.
StartRequest ReadStartRequest(const std::vector<std::string>& args) {
  StartRequest request;
  const auto refuse = [&](std::string japanese, std::string english) {
    request.action = StartRequest::Action::kRefused;
    request.japanese = std::move(japanese);
    request.english = std::move(english);
    return request;
  };
  bool options_end = false;
  bool print_folder = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-", an empty argument and everything after "--" are no options, and since a start
    // takes no plain arguments they are refused.
    const bool option = !options_end && a.size() > 1 && a[0] == '-';
    if (option && a == "--") {
      options_end = true;
    } else if (!option) {
      return refuse("引数は指定できません: " + a,
                    "unexpected argument '" + a + "' (try 'kuvela --help')");
    } else if (a == "--help" || a == "-h" || a == "--version" || a == "--collections") {
      request.action = a == "--version"       ? StartRequest::Action::kVersion
                       : a == "--collections" ? StartRequest::Action::kListSets
                                              : StartRequest::Action::kHelp;
      return request;
    } else if (a == "--play-folder") {
      print_folder = true;
    } else if (a == "--start-afresh") {
      request.start_afresh = true;
    } else if (a == "--collection" || a.starts_with("--collection=")) {
      std::string name;
      if (a != "--collection") {
        name = a.substr(std::string_view("--collection=").size());
      } else if (i + 1 < args.size()) {
        // The next argument is taken as the name whatever it looks like, so "--collection --help"
        // looks for a set called "--help".
        name = args[++i];
      } else {
        return refuse("問題集の名前がありません\n問題集: " + SetNames(),
                      "--collection needs the name of a set: " + SetNames());
      }
      request.set = FindBundledSet(name);
      if (!request.set)
        return refuse("そのような問題集はありません: " + name + "\n問題集: " + SetNames(),
                      "no set named '" + name + "'; the sets are " + SetNames());
    } else {
      return refuse("不明なオプションです: " + a,
                    "unknown option '" + a + "' (try 'kuvela --help')");
    }
  }
  // Set only after the whole line is read, so that a --collection after --play-folder still
  // chooses the folder and a bad argument after it is still refused.
  if (print_folder) request.action = StartRequest::Action::kPrintFolder;
  return request;
}

namespace {

// The remembered set's bytes; none when the file cannot be read. It holds
// a name, so anything larger is no memory of this program's.
std::optional<std::string> ReadRemembered(const std::filesystem::path& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, nullptr, 256)) return std::nullopt;
  return bytes;
}

// Only a copy that holds the lock turns a start away; any other result lets it go on.
bool HeldElsewhere(LockResult r) { return r == LockResult::HeldElsewhere; }

}  // namespace

std::optional<std::string> RememberedSetBytes(const std::string& top) {
  return ReadRemembered(std::filesystem::path(top) / kLastSetFileName);
}

StartResult PrepareStart(const StartPlan& plan, StartPlatform& platform) {
  // The per-user guard first: a copy it refuses makes no folder. A new
  // folder is made before its own guard is taken, and is locked like any
  // other: copies started together would otherwise all seed it at once.
  if (HeldElsewhere(platform.LockInstance())) return StartResult::kRunning;
  if (plan.make_folder) {
    const PlayFolderReport made = MakePlayFolder(plan.play);
    if (!made.error.empty()) {
      platform.Failed(JapaneseWords(made), made.error);
      return StartResult::kStop;
    }
  }
  if (HeldElsewhere(platform.LockFolder(plan.play))) return StartResult::kRunning;

  if (!plan.bundle.folder.empty()) {
    // Run once at first and once more after a fresh start of the progress; it passes on the notes
    // and any error itself, so its callers only choose the result.
    const auto prepare = [&] {
      PlayFolderReport report = PreparePlayFolder(plan.play, plan.bundle);
      for (const std::string& line : report.done) platform.Note(line);
      if (!report.error.empty()) platform.Failed(JapaneseWords(report), report.error);
      return report;
    };
    PlayFolderReport report = prepare();
    if (!report.error.empty()) return StartResult::kStop;
    if (!report.damaged.empty()) {
      if (!plan.start_afresh) {
        // Where the platform keeps its guards this is false, and they are not taken a second time
        // below.
        const bool let_go = platform.LetGuardsGo();
        if (!platform.AskToStartAfresh(report.damaged, *plan.set)) return StartResult::kStop;
        // The folder is this start's again only once it holds both guards
        // again: another may have started while the box was open.
        if (let_go && (HeldElsewhere(platform.LockInstance()) ||
                       HeldElsewhere(platform.LockFolder(plan.play))))
          return StartResult::kRunning;
      }
      const PlayFolderReport fresh = StartProgressAfresh(plan.play);
      for (const std::string& line : fresh.done) platform.Note(line);
      if (!fresh.error.empty()) {
        platform.Failed(JapaneseWords(fresh), fresh.error);
        return StartResult::kStop;
      }
      // Only an error stops the start here: a report of damage from this second run does not lead
      // to another question.
      if (!prepare().error.empty()) return StartResult::kStop;
    }
  }

  if (!plan.remember_in.empty()) {
    // Through the durable write, so that a reader meets the old name or the
    // new one, never a part.
    const std::filesystem::path path = std::filesystem::path(plan.remember_in) / kLastSetFileName;
    if (const auto line = SetToRemember(*plan.set, ReadRemembered(path))) {
      // The result is an error number, zero for success. A failure is only noted, since the folder
      // is ready and the game can be played without the memory.
      if (const int error = WriteWholeFileInOneStep(path.string(), *line))
        platform.Note("cannot remember the set in " + path.string() + ": " +
                      std::generic_category().message(error));
    }
  }
  return StartResult::kPlay;
}

}  // namespace kuvela
