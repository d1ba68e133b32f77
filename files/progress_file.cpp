#include "files/progress_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/token_reader.hpp"

namespace kuvela {

void ReadProgressFile(GameState& gs, FileHost& host, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    gs.LoadStatus = LoadDataFileBad;
    return;
  }
  TokenReader reader(f);
  std::string token;
  bool ok = reader.Next(token, kMaxProgressTokenBytes) == TokenReader::Result::kToken;
  if (ok) {
    host.SetSoundOn(token == kSoundOnToken);
    for (int n = 1; n <= gs.ProblemCount; ++n) {
      if (reader.Next(token, kMaxProgressTokenBytes) != TokenReader::Result::kToken) {
        ok = false;
        break;
      }
      gs.Marks[n] = token;
      if (token == MarkUnsolved) {
        gs.Solved[n] = 0;
        if (gs.CurrentProblem == 0) gs.CurrentProblem = n;
      } else {
        gs.Solved[n] = 1;
      }
    }
  }
  // Tokens after the last mark are never read, so a read error behind them
  // goes unnoticed, as it would with formatted input.
  if (std::fclose(f) != 0) ok = false;
  if (!ok) gs.LoadStatus = LoadDataFileBad;
}

namespace {

constexpr const char kTempSuffix[] = ".tmp-";

[[noreturn]] void Fail(FileHost& host, const char* message) {
  host.MessageBox(message, kMessageCaption, MB_OK);
  host.EndProcess();
  std::abort();  // EndProcess never returns; this only satisfies [[noreturn]]
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Temporary files of saves that were cut off (the process killed between
// creating one and the rename) would otherwise pile up beside the progress
// file. Only one copy of the program runs, so none of them is in use.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::size_t slash = target.rfind('/');
  const std::string prefix =
      (slash == std::string::npos ? target : target.substr(slash + 1)) + kTempSuffix;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
  }
  ::closedir(dir);
}

// One line as text mode puts it on disk: the token, then CR LF. The line
// counts as written only when every byte reached the file.
bool WriteLine(int fd, const char* token) {
  char line[32];
  const std::size_t size = std::strlen(token);
  std::memcpy(line, token, size);
  line[size] = '\r';
  line[size + 1] = '\n';
  const std::size_t total = size + 2;
  std::size_t done = 0;
  while (done < total) {
    const ssize_t n = ::write(fd, line + done, total - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Durability of the rename itself. A folder that cannot be opened, or a file
// system that cannot sync folders (EINVAL), leaves the save as it is: the
// new file is in place either way.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

}  // namespace

void SaveProgress(GameState& gs, FileHost& host, const std::string& path) {
  // Steps 1 and 2: the file must exist; the program never creates it.
  std::FILE* old = std::fopen(path.c_str(), "rb");
  if (!old) Fail(host, kSaveMissingMessage);
  struct stat old_stat {};
  const bool have_mode = ::fstat(::fileno(old), &old_stat) == 0;
  if (std::fclose(old) != 0) Fail(host, kSaveBadMessage);

  // A progress file its owner made read-only stays untouched, as it would if
  // it were opened for writing in place.
  if (::access(path.c_str(), W_OK) != 0) Fail(host, kSaveUnwritableMessage);

  // A progress file kept behind a symbolic link is replaced where the link
  // points, as writing through the link in place would do; the link stays.
  std::string target = path;
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }

  RemoveStaleTemporaries(target);
  std::string temp = target + kTempSuffix + "XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) Fail(host, kSaveUnwritableMessage);
  temp.assign(name.data());

  const auto abandon = [&](const char* message) {
    ::close(fd);
    ::unlink(temp.c_str());
    Fail(host, message);
  };
  if (have_mode && ::fchmod(fd, old_stat.st_mode & 07777) != 0) abandon(kSaveUnwritableMessage);

  if (!WriteLine(fd, host.SoundOn() ? kSoundOnToken : kSoundOffToken)) abandon(kSaveBadMessage);
  for (int n = 1; n <= gs.ProblemCount; ++n) {
    if (!WriteLine(fd, gs.Solved[n] == 1 ? MarkSolved : MarkUnsolved)) abandon(kSaveBadMessage);
  }
  if (::fsync(fd) != 0) abandon(kSaveBadMessage);
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    Fail(host, kSaveBadMessage);
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    Fail(host, kSaveBadMessage);
  }
  if (!SyncFolder(FolderOf(target))) Fail(host, kSaveBadMessage);
}

}  // namespace kuvela
