// SPDX-License-Identifier: MIT
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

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

}  // namespace kuvela
