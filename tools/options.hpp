// SPDX-License-Identifier: MIT
// The command line of one kuvela-tool command, parsed the GNU way: long
// options as "--name=value" or "--name value", flags, "-h" for "--help", and
// "--" to end the options, so that a file named "-x" can still be given.
#ifndef KUVELA_TOOLS_OPTIONS_HPP
#define KUVELA_TOOLS_OPTIONS_HPP

#include <map>
#include <string>
#include <vector>

#include "tools/commands.hpp"

namespace kuvela::tool {

struct OptionSpec {
  const char* name;  // with its leading "--"
  bool takes_value;
};

class CommandLine {
 public:
  // `usage` is printed by --help. A command takes from `min_args` to
  // `max_args` operands (the arguments that are not options).
  CommandLine(std::string command, const char* usage, std::vector<OptionSpec> options,
              std::size_t min_args, std::size_t max_args);

  // Parses `args`. Returns -1 when the command is to run; otherwise the exit
  // status to end with: 0 after --help, 2 after a usage error (the message
  // on standard error, prefixed "kuvela-tool COMMAND:").
  int Parse(const Args& args);

  bool Has(const std::string& name) const { return values_.count(name) != 0; }
  // The value of the last occurrence; "" when the option was not given.
  std::string Value(const std::string& name) const;
  const Args& operands() const { return operands_; }

  // "kuvela-tool COMMAND: TEXT" and a pointer to --help, one line on
  // standard error; returns 2.
  int UsageError(const std::string& text);

  // The TEXT of the last usage error, "" before any.
  const std::string& error() const { return error_; }
  // Neither --help nor a usage error prints anything: a fuzzer runs the
  // parser by the million.
  void Quiet() { quiet_ = true; }

 private:
  std::string command_;
  const char* usage_;
  std::vector<OptionSpec> options_;
  std::size_t min_args_;
  std::size_t max_args_;
  std::map<std::string, std::string> values_;
  Args operands_;
  std::string error_;
  bool quiet_ = false;
};

// Why a command cannot read the file at `path`, for a message: the
// system's reason ("No such file or directory", "Is a directory") or what
// it is instead of a regular file ("a FIFO, not a regular file"); "" when it
// is a regular file that opens. Never blocks: a FIFO without a writer or a
// device that never ends is refused before anything is read.
std::string UnreadableBecause(const std::string& path);

// A file a command must read: false, with "kuvela-tool COMMAND: PATH: why"
// on standard error, when it cannot be read (UnreadableBecause).
bool CheckReadable(const std::string& command, const std::string& path);

// Text of a problem file (CP932 bytes) as it is to be printed by Print: in
// the encoding of the user's locale (UTF-8 on Windows), or as the file's own
// bytes with `keep`, for PrintBytes.
std::string TextForPeople(const std::string& cp932, bool keep);

}  // namespace kuvela::tool

#endif  // KUVELA_TOOLS_OPTIONS_HPP
