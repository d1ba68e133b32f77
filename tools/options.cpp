// SPDX-License-Identifier: MIT
#include "tools/options.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/cp932_text.hpp"
#include "files/regular_file.hpp"
#include "tools/output.hpp"

namespace kuvela::tool {

// Sorts a command's arguments into option values and operands, and explains why a file cannot be
// opened. Parse fills values_ and operands_ without clearing them, so one object serves one
// argument list, and the accessors are complete only once it has returned -1. Its errors leave
// through UsageError, whose result doubles as the exit status.
CommandLine::CommandLine(std::string command, const char* usage, std::vector<OptionSpec> options,
                         std::size_t min_args, std::size_t max_args)
    : command_(std::move(command)),
      usage_(usage),
      options_(std::move(options)),
      min_args_(min_args),
      max_args_(max_args) {}

// An absent option, a flag and an empty value all give "" here; Has tells an absent one from the
// others.
std::string CommandLine::Value(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? std::string() : it->second;
}

int CommandLine::UsageError(const std::string& text) {
  // Recorded even when quiet, so error() still tells what went wrong.
  error_ = text;
  if (!quiet_)
    std::fprintf(stderr, "kuvela-tool %s: %s (try 'kuvela-tool %s --help')\n", command_.c_str(),
                 text.c_str(), command_.c_str());
  return 2;
}

int CommandLine::Parse(const Args& args) {
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and an empty argument are operands too, being shorter than two characters.
    if (options_end || a.size() < 2 || a[0] != '-') {
      operands_.push_back(a);
      continue;
    }
    if (a == "--") {
      options_end = true;
      continue;
    }
    // Acts at once, before the operand counts are checked, but an error in an earlier argument has
    // already returned.
    if (a == "--help" || a == "-h") {
      // Usage texts are CP932 like every literal of the tool.
      if (!quiet_) Print(TextForPeople(usage_, false));
      return 0;
    }
    const std::size_t eq = a.find('=');
    // Without '=' eq is npos and the whole argument is the name. Only the first '=' splits:
    // "--output=a=b" gives the value "a=b".
    const std::string name = a.substr(0, eq);
    const OptionSpec* option = nullptr;
    for (const OptionSpec& o : options_)
      if (name == o.name) option = &o;
    if (!option) return UsageError("unknown option '" + name + "'");
    if (!option->takes_value) {
      if (eq != std::string::npos) return UsageError("'" + name + "' takes no value");
      values_[name] = "";
    } else if (eq != std::string::npos) {
      values_[name] = a.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like: in "--output --help" the value is
      // "--help".
      values_[name] = args[++i];
    } else {
      return UsageError("'" + name + "' needs a value");
    }
  }
  if (operands_.size() < min_args_) return UsageError("missing arguments");
  // Index max_args_ is the first surplus operand: with a maximum of 1, "A B" names B.
  if (operands_.size() > max_args_)
    return UsageError("unexpected argument '" + operands_[max_args_] + "'");
  return -1;
}

std::string UnreadableBecause(const std::string& path) {
  OpenRefusal why = OpenRefusal::kNone;
  // Cleared so that an older error is not reported, and copied right after the open because later
  // calls may change it.
  errno = 0;
  std::FILE* f = OpenRegularFile(path, why);
  const int error = errno;
  if (f) {
    std::fclose(f);
    return "";
  }
  // If no errno was left, EIO stands in, so the reason is never the text for "no error".
  if (why != OpenRefusal::kNotRegular) return std::strerror(error != 0 ? error : EIO);
  namespace fs = std::filesystem;
  std::error_code ec;
  // With ec this overload reports failure without throwing; a path that has vanished since falls
  // to the default case.
  switch (fs::status(path, ec).type()) {
    case fs::file_type::directory:
      return std::strerror(EISDIR);
    case fs::file_type::fifo:
      return "a FIFO, not a regular file";
    case fs::file_type::character:
    case fs::file_type::block:
      return "a device, not a regular file";
    case fs::file_type::socket:
      return "a socket, not a regular file";
    default:
      return "not a regular file";
  }
}

bool CheckReadable(const std::string& command, const std::string& path) {
  const std::string why = UnreadableBecause(path);
  if (why.empty()) return true;
  std::fprintf(stderr, "kuvela-tool %s: %s: %s\n", command.c_str(), path.c_str(), why.c_str());
  return false;
}

std::string TextForPeople(const std::string& cp932, bool keep) {
  if (keep) return cp932;
#ifdef _WIN32
  // Print makes it UTF-16 for a console; a file or a pipe gets UTF-8, as
  // from the tool on Linux, whatever the ANSI code page.
  return Cp932ToUtf8(cp932);
#else
  return Cp932ToLocale(cp932);
#endif
}

}  // namespace kuvela::tool
