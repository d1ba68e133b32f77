// SPDX-License-Identifier: MIT
// kuvela-tool's option parser on arbitrary command lines. The input's first
// byte picks one of the tool's own option tables and its bounds on operands;
// the rest, split at NUL bytes, is the argument list. Beside not crashing,
// the parser is held to what its users rely on:
//   - it ends with -1 (run), 0 (--help) or 2 (a one-line usage error), and
//     --help only when "--help" or "-h" stands among the arguments;
//   - after -1 the operands are within their bounds, in the order given,
//     each one of the arguments, and only known options are set;
//   - the result written back as a canonical command line, once with every
//     value as "--name=value" and once as "--name value", then "--" and the
//     operands, parses to the very same result.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "tools/options.hpp"

namespace {

using kuvela::tool::Args;
using kuvela::tool::CommandLine;
using kuvela::tool::OptionSpec;

struct Table {
  const char* command;
  std::vector<OptionSpec> options;
  std::size_t min_args, max_args;
};

const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = {
      {"judge", {}, 0, 0},
      {"solve", {}, 1, 2},
      {"check", {{"--cp932", false}}, 1, 2},
      {"show", {{"--solution", false}, {"--ascii", false}, {"--cp932", false}}, 2, 2},
      {"generate",
       {{"--seed", true},
        {"--count", true},
        {"--pool", true},
        {"--seconds", true},
        {"--three-percent", true},
        {"--output", true},
        {"--progress-file", true}},
       0,
       0},
      // Values and operands both, for the two forms and "--".
      {"mixed", {{"--a", true}, {"--b", false}, {"--long-name", true}}, 0, 3},
  };
  return tables;
}

struct Result {
  int status;
  std::vector<std::string> set;  // "name=value" of every option given
  Args operands;
  bool operator==(const Result&) const = default;
};

Result Parse(const Table& t, const Args& args) {
  CommandLine cl(t.command, "usage\n", t.options, t.min_args, t.max_args);
  cl.Quiet();
  Result r{cl.Parse(args), {}, {}};
  if (r.status == 2) {
    KUVELA_FUZZ_CHECK(!cl.error().empty());
    KUVELA_FUZZ_CHECK(cl.error().find('\n') == std::string::npos ||
                      std::any_of(args.begin(), args.end(), [](const std::string& a) {
                        return a.find('\n') != std::string::npos;
                      }));
  } else {
    KUVELA_FUZZ_CHECK(cl.error().empty());
  }
  if (r.status != -1) return r;
  for (const OptionSpec& o : t.options)
    if (cl.Has(o.name)) r.set.push_back(std::string(o.name) + "=" + cl.Value(o.name));
  r.operands = cl.operands();
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Table& t = Tables()[data[0] % Tables().size()];
  Args args;
  std::string cur;
  bool any = false;
  for (std::size_t i = 1; i < size; ++i) {
    any = true;
    if (data[i] == 0) {
      args.push_back(cur);
      cur.clear();
    } else {
      cur += static_cast<char>(data[i]);
    }
  }
  if (any) args.push_back(cur);

  const Result r = Parse(t, args);
  KUVELA_FUZZ_CHECK(r.status == -1 || r.status == 0 || r.status == 2);
  const bool help_given = std::any_of(
      args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
  if (r.status == 0) KUVELA_FUZZ_CHECK(help_given);
  if (r.status != -1) return 0;
  KUVELA_FUZZ_CHECK(r.operands.size() >= t.min_args && r.operands.size() <= t.max_args);
  // The operands are a subsequence of the arguments.
  std::size_t at = 0;
  for (const std::string& o : r.operands) {
    while (at < args.size() && args[at] != o) ++at;
    KUVELA_FUZZ_CHECK(at < args.size());
    ++at;
  }

  Args joined, spaced;
  for (const OptionSpec& o : t.options) {
    for (const std::string& s : r.set) {
      const std::string name = s.substr(0, s.find('='));
      if (name != o.name) continue;
      const std::string value = s.substr(name.size() + 1);
      if (!o.takes_value) {
        KUVELA_FUZZ_CHECK(value.empty());
        joined.push_back(name);
        spaced.push_back(name);
      } else {
        joined.push_back(name + "=" + value);
        spaced.push_back(name);
        spaced.push_back(value);
      }
    }
  }
  for (Args* line : {&joined, &spaced}) {
    line->push_back("--");
    line->insert(line->end(), r.operands.begin(), r.operands.end());
    KUVELA_FUZZ_CHECK(Parse(t, *line) == r);
  }
  return 0;
}
