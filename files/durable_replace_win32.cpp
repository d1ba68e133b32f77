// SPDX-License-Identifier: MIT
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cerrno>
#include <string>

#include "files/durable_replace.hpp"

namespace kuvela {
namespace {

constexpr const wchar_t kTempSuffix[] = L".tmp-";
constexpr std::size_t kTempTailLength = 6;

// The program's paths are narrow strings that the C library's fopen reads in
// the ANSI code page; the same conversion names the same file here.
std::wstring Wide(const std::string& narrow) {
  if (narrow.empty()) return {};
  const int size =
      ::MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(narrow.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(narrow.size()), wide.data(),
                        size);
  return wide;
}

// The folder part including its last separator ("" for a bare name).
std::wstring FolderPrefix(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/:");
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

void RemoveStaleTemporaries(const std::wstring& target) {
  const std::wstring folder = FolderPrefix(target);
  const std::wstring prefix = target.substr(folder.size()) + kTempSuffix;
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW((folder + prefix + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name.size() == prefix.size() + kTempTailLength &&
        (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ::DeleteFileW((folder + name).c_str());
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// A new file "<target>.tmp-XXXXXX" that no one else has, opened for writing
// with the attributes the old file had.
HANDLE CreateTemporary(const std::wstring& target, DWORD attributes, std::wstring& name) {
  constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr unsigned kLetterCount = sizeof kLetters / sizeof kLetters[0] - 1;
  unsigned long long seed =
      (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^ ::GetTickCount64();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring tail;
    for (std::size_t i = 0; i < kTempTailLength; ++i) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      tail += kLetters[(seed >> 33) % kLetterCount];
    }
    name = target + kTempSuffix + tail;
    const HANDLE file =
        ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t chunk = bytes.size() - done;
    const DWORD want = chunk > 0x40000000 ? 0x40000000 : static_cast<DWORD>(chunk);
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, want, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

ReplaceResult ReplaceWholeFile(const std::string& path, const std::string& bytes) {
  const std::wstring target = Wide(path);
  const DWORD old_attributes = ::GetFileAttributesW(target.c_str());
  // A file its owner made read-only stays untouched, as it would if it were
  // opened for writing in place.
  if (old_attributes != INVALID_FILE_ATTRIBUTES && (old_attributes & FILE_ATTRIBUTE_READONLY)) {
    return ReplaceResult::kUnwritable;
  }
  constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  // FILE_ATTRIBUTE_NORMAL counts only alone.
  const DWORD kept =
      old_attributes == INVALID_FILE_ATTRIBUTES ? 0 : old_attributes & kKeptAttributes;
  const DWORD attributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;

  RemoveStaleTemporaries(target);
  std::wstring temp;
  const HANDLE file = CreateTemporary(target, attributes, temp);
  if (file == INVALID_HANDLE_VALUE) return ReplaceResult::kUnwritable;

  const bool written = WriteAll(file, bytes) && ::FlushFileBuffers(file);
  const bool closed = ::CloseHandle(file) != 0;
  // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk, the
  // counterpart of syncing the folder after a rename.
  if (!written || !closed ||
      !::MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ::DeleteFileW(temp.c_str());
    return ReplaceResult::kFailed;
  }
  return ReplaceResult::kReplaced;
}

namespace {

// The C library's name for a Win32 failure, for messages that read like
// the Linux tool's.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    default:
      return EIO;
  }
}

}  // namespace

int WriteWholeFileInOneStep(const std::string& path, const std::string& bytes) {
  const std::wstring target = Wide(path);
  // A device or a pipe (NUL, CON, a named pipe) is written as it stands.
  const HANDLE existing = ::CreateFileW(target.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    if (::GetFileType(existing) != FILE_TYPE_DISK) {
      const bool written = WriteAll(existing, bytes);
      const DWORD error = written ? ERROR_SUCCESS : ::GetLastError();
      ::CloseHandle(existing);
      return written ? 0 : ErrnoOf(error);
    }
    ::CloseHandle(existing);
  }

  const DWORD old_attributes = ::GetFileAttributesW(target.c_str());
  if (old_attributes != INVALID_FILE_ATTRIBUTES) {
    if (old_attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (old_attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
  }
  constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD kept =
      old_attributes == INVALID_FILE_ATTRIBUTES ? 0 : old_attributes & kKeptAttributes;

  RemoveStaleTemporaries(target);
  std::wstring temp;
  const HANDLE file = CreateTemporary(target, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL, temp);
  if (file == INVALID_HANDLE_VALUE) return ErrnoOf(::GetLastError());
  const bool written = WriteAll(file, bytes) && ::FlushFileBuffers(file);
  DWORD error = written ? ERROR_SUCCESS : ::GetLastError();
  if (!::CloseHandle(file) && error == ERROR_SUCCESS) error = ::GetLastError();
  if (error == ERROR_SUCCESS && !::MoveFileExW(temp.c_str(), target.c_str(),
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = ::GetLastError();
  if (error == ERROR_SUCCESS) return 0;
  ::DeleteFileW(temp.c_str());
  return ErrnoOf(error);
}

}  // namespace kuvela
