// SPDX-License-Identifier: MIT
// kuvela-tool generate: new sound problems in the collection format.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "files/problem_file.hpp"
#include "puzzle/collection.hpp"
#include "puzzle/generator.hpp"
#include "tools/commands.hpp"
#include "tools/options.hpp"
#include "tools/output.hpp"

namespace kuvela::tool {
namespace {

// Turns the options of `generate` into search settings, runs the search and writes the problems
// chosen from its candidates. The settings gather in one options object, which the search, the
// choice of a grown set and its building all read. Checks come first, then the excluded
// collections are loaded, and only then does the long search start, so a mistyped option is
// reported at once. Both files are written at the very end, the collection before its progress
// file, so a refused command or a search that falls short leaves them as they were. Messages go to
// standard error and leave standard output to the collection.
const char kGenerateUsage[] =
    "usage: kuvela-tool generate [--seed=S] [--count=N] [--pool=M] [--seconds=T]\n"
    "                            [--three-percent=P] [--min-difficulty=D] [--min-decoy-fours=F]\n"
    "                            [--three-keys] [--clutter=C] [--exclude=FILE[,FILE...]]\n"
    "                            [--grow] [--keys=F,T,Q] [--extra-pairs=E] [--guarded-pairs=G]\n"
    "                            [--min-nodes=A]\n"
    "                            [--max-nodes=B] [--max-decoys=K] [--max-idle-percent=I]\n"
    "                            [--min-one-answer=O] [--min-one-answer-percent=R]\n"
    "                            [--min-narrow=W] [--min-mean-one-answer=U]\n"
    "                            [--three-then-four-three=P3] [--tries=N2] [--keep-best]\n"
    "                            [--output=FILE] [--progress-file=FILE]\n"
    "  Makes N problems (default 10), each sound, with one winning first move\n"
    "  and needing both black moves, chosen for variety from M confirmed\n"
    "  candidates (default N) and ordered from easy to hard. The same seed gives\n"
    "  the same problems. Output: the collection format (CP932, CR LF) on\n"
    "  standard output or in FILE; --progress-file also writes a first progress\n"
    "  file for it. P: the share of attempts (default 25) planned around a first\n"
    "  move that is a three rather than a four.\n"
    "  For harder sets: --min-difficulty keeps only candidates whose measure\n"
    "  (docs/collection.md) is at least D; --min-decoy-fours only those where\n"
    "  at least F other first moves are fours that lose; --three-keys only\n"
    "  those whose winning first move is not a four; --clutter adds up to C\n"
    "  more loose stones of each colour around the plan (default 0); --exclude\n"
    "  leaves out every shape of the collections named, turned, mirrored or moved.\n"
    "  --grow grows positions as a game does: a planned win in the middle, then\n"
    "  stones of both colours in turn, each touching the shape, as many black\n"
    "  as white; it also leaves out positions within two stones of an excluded\n"
    "  one with the same key. For grown positions: --keys the percent of keys\n"
    "  that are fours, threes and quiet moves (default 30,50,20); --extra-pairs\n"
    "  up to E more pairs of stones (default 1); --guarded-pairs up to G pairs\n"
    "  of a black stone that makes a second way to win and the White stone\n"
    "  that stops it (default 0); --max-decoys other first\n"
    "  fours and threes at\n"
    "  most; --max-idle-percent the share of White stones that change nothing\n"
    "  when removed, at most; --min-one-answer, --min-one-answer-percent the\n"
    "  decoys that exactly one White answer refutes, in number and in share of\n"
    "  the decoys, at least; --min-narrow the White answers to the key that leave\n"
    "  exactly one winning second stone, at least. --min-nodes and --max-nodes\n"
    "  bound the soundness search taken to the end for every first move, by\n"
    "  which grown sets are ordered. A grown set is chosen from the candidates\n"
    "  found, M at least, by the key mix, and the search goes on until the\n"
    "  choice meets the targets: at most 9 decoys a problem, at least 45 % of\n"
    "  them refuted by one White answer (and --min-mean-one-answer U such\n"
    "  decoys a problem), at most 55 % of White stones that change nothing.\n"
    "  --three-then-four-three the percent of three keys whose four-three\n"
    "  comes at an end of the key's own three (default 50). --tries stops the\n"
    "  search after N2 positions, the same on every machine; --keep-best then\n"
    "  writes the best choice even if it misses a target, and says which.\n"
    "  T is 600 s unless given (0: no limit; then M is at most 10900). When\n"
    "  fewer than N problems meet the options within T, nothing is written and\n"
    "  the status is 1. Progress is shown on standard error when it is a\n"
    "  terminal.\n";

// Without a time limit given, a search that cannot find what it is asked
// for stops here and says so, rather than running on in silence.
constexpr double kDefaultSeconds = 600;

// Without a time limit the search runs until the pool is full, a few
// hundredths of a second a candidate on a desktop: a hundred candidates for
// each problem of the largest collection is a few minutes' work and more
// variety than the round robin over the kinds of win can use.
constexpr long long kMaxPoolWithoutSeconds = 100LL * kMaxProblems;

// Whether two names reach one file: the same path once "." and ".." are
// resolved, or, for files that exist, the same file by another name (a
// link). Writing the progress file there would replace the collection.
bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  // Absolute first: a relative name none of whose parts exists yet would
  // stay relative, and "X" would differ from "./X".
  std::error_code ec1, ec2;
  // weakly_canonical resolves the leading part of a path that exists and tidies the rest as text,
  // so outputs not created yet can be compared too: "sets/new" and "sets/x/../new" come out equal
  // even when neither "new" nor "x" exists.
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec1), ec1),
                 cb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
  // Equal paths count only when both were resolved without an error; otherwise the question is
  // left to the test on the files themselves.
  if (!ec1 && !ec2 && ca == cb) return true;
  std::error_code ec;
  // Catches what path text cannot show, such as two hard links to one file. A file that does not
  // exist gives false or an error here, and either one means the names differ.
  return fs::equivalent(a, b, ec) && !ec;
}

// Writes `bytes` as the whole file at `path`, in one step; "" when done,
// else the system's reason, for the message.
std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
  // The qualifier is needed: inside this namespace the bare name would find this function and call
  // itself without end.
  return puzzle::WriteWholeFile(path, bytes);
}

// Parses a count of zero or more. The text goes through a 32-bit integer, so although `value` is
// wider, a result is at most 2147483647, and callers may cast it to int without loss. On failure
// `value` keeps what it held.
bool ParseCount(const std::string& text, long long& value) {
  std::int32_t v = 0;
  if (!StrToInt(text, v) || v < 0) return false;
  value = v;
  return true;
}

// "F,T,Q": three shares in percent that add up to 100.
bool ParseMix(const std::string& text, int mix[3]) {
  // The shares are collected here first, so a text that fails at its second or third share leaves
  // the caller's mix as it was.
  int parsed[3];
  std::size_t from = 0;
  for (int k = 0; k < 3; ++k) {
    // The third share runs to the end of the text, so a further comma falls inside it instead of
    // being dropped. For "30,50,20" the shares start at 0, 3 and 6 and end at 2, 5 and 8.
    const std::size_t comma = k < 2 ? text.find(',', from) : text.size();
    if (comma == std::string::npos) return false;
    long long n = 0;
    // The bound of 100 on each share also keeps the cast and the sum below far from overflow.
    if (!ParseCount(text.substr(from, comma - from), n) || n > 100) return false;
    parsed[k] = static_cast<int>(n);
    from = comma + 1;
  }
  if (parsed[0] + parsed[1] + parsed[2] != 100) return false;
  std::copy(parsed, parsed + 3, mix);
  return true;
}

}  // namespace

// Returns 0 once everything asked for is written, and 1 when a collection cannot be read, the
// search or the choice falls short, or a file cannot be written. Errors in the options return what
// UsageError gives.
int RunGenerate(const Args& args) {
  CommandLine cl("generate", kGenerateUsage,
                 {{"--seed", true},
                  {"--count", true},
                  {"--pool", true},
                  {"--seconds", true},
                  {"--three-percent", true},
                  {"--min-difficulty", true},
                  {"--min-decoy-fours", true},
                  {"--three-keys", false},
                  {"--clutter", true},
                  {"--exclude", true},
                  {"--grow", false},
                  {"--keys", true},
                  {"--extra-pairs", true},
                  {"--guarded-pairs", true},
                  {"--min-nodes", true},
                  {"--max-nodes", true},
                  {"--max-decoys", true},
                  {"--max-idle-percent", true},
                  {"--min-one-answer", true},
                  {"--min-one-answer-percent", true},
                  {"--min-narrow", true},
                  {"--min-mean-one-answer", true},
                  {"--three-then-four-three", true},
                  {"--tries", true},
                  {"--keep-best", false},
                  {"--output", true},
                  {"--progress-file", true}},
                 0, 0);
  // A status of zero or more ends the command here; a negative one means the options were taken
  // and the work goes on.
  if (const int status = cl.Parse(args); status >= 0) return status;
  puzzle::GenerateOptions options;
  const std::string output = cl.Value("--output"), progress_file = cl.Value("--progress-file");
  // Further down an empty name stands for an option not given. Without this check "--output="
  // would quietly send the collection to standard output.
  if (cl.Has("--output") && output.empty()) return cl.UsageError("'--output' needs a file name");
  if (cl.Has("--progress-file") && progress_file.empty())
    return cl.UsageError("'--progress-file' needs a file name");
  // Set before the options are read, so that "--seconds=0" can still replace it and lift the
  // limit.
  options.seconds = kDefaultSeconds;
  // The whole numbers, each with its least and largest value (-1: any).
  struct Number {
    const char* name;
    // In each row one of the two targets is set and the other is null, according to the width of
    // the option's field.
    int* to;
    std::int64_t* to64;
    long long least, most;
  };
  const Number numbers[] = {
      {"--count", &options.count, nullptr, 1, kMaxProblems},
      {"--pool", &options.pool, nullptr, 0, -1},
      {"--three-percent", &options.three_percent, nullptr, 0, 100},
      {"--min-difficulty", &options.min_difficulty, nullptr, 0, -1},
      {"--min-decoy-fours", &options.min_decoy_fours, nullptr, 0, -1},
      {"--clutter", &options.clutter, nullptr, 0, 20},
      {"--extra-pairs", &options.extra_pairs, nullptr, 0, 10},
      {"--guarded-pairs", &options.guarded_pairs, nullptr, 0, 10},
      {"--min-nodes", nullptr, &options.min_nodes, 0, -1},
      {"--max-nodes", nullptr, &options.max_nodes, 0, -1},
      {"--max-decoys", &options.max_decoys, nullptr, 0, -1},
      {"--max-idle-percent", &options.max_idle_percent, nullptr, 0, 100},
      {"--min-one-answer", &options.min_one_answer, nullptr, 0, -1},
      {"--min-one-answer-percent", &options.min_one_answer_percent, nullptr, 0, 100},
      {"--min-narrow", &options.min_narrow, nullptr, 0, -1},
      {"--min-mean-one-answer", &options.min_mean_one_answer, nullptr, 0, 20},
      {"--three-then-four-three", &options.three_then_four_three, nullptr, 0, 100},
      {"--tries", nullptr, &options.tries, 0, -1},
  };
  for (const Number& number : numbers) {
    // An option not given is skipped, which leaves the default that GenerateOptions holds.
    if (!cl.Has(number.name)) continue;
    const std::string v = cl.Value(number.name);
    long long n = 0;
    // The parse comes first, so the range tests see a real number. With "--clutter", 20 passes and
    // 21 is refused; "--count=0" falls below its least value of 1.
    if (!ParseCount(v, n) || n < number.least || (number.most >= 0 && n > number.most))
      return cl.UsageError("bad value '" + v + "' for '" + number.name + "'");
    if (number.to) *number.to = static_cast<int>(n);
    if (number.to64) *number.to64 = n;
  }
  // These three do not fit the table: the seed may need more than 32 bits, the time is kept as a
  // double, and the key mix is three numbers in one value.
  for (const char* name : {"--seed", "--seconds", "--keys"}) {
    if (!cl.Has(name)) continue;
    const std::string a = name, v = cl.Value(name);
    long long n = 0;
    bool ok = true;
    if (a == "--seed") {
      // Nineteen digits are at most 9999999999999999999, below the 64-bit limit of
      // 18446744073709551615, so stoull cannot throw for range. The digits-only test also keeps
      // out the signs and leading blanks that stoull would accept.
      ok = !v.empty() && v.size() <= 19 && v.find_first_not_of("0123456789") == std::string::npos;
      if (ok) options.seed = std::stoull(v);
    } else if (a == "--seconds") {
      ok = ParseCount(v, n);
      // After a failed parse n is still 0, which would mean no limit, but the check after the
      // branches returns before the search can use it.
      options.seconds = static_cast<double>(n);
    } else {
      ok = ParseMix(v, options.key_mix);
    }
    if (!ok) return cl.UsageError("bad value '" + v + "' for '" + a + "'");
  }
  // A pool above the cap needs a positive "--seconds" given on the command line. The default time
  // does not count, so a large pool is refused when the option is absent as well as when it is 0.
  if (options.pool > kMaxPoolWithoutSeconds && (options.seconds <= 0 || !cl.Has("--seconds")))
    return cl.UsageError("bad value '" + cl.Value("--pool") + "' for '--pool': at most " +
                         std::to_string(kMaxPoolWithoutSeconds) + " without '--seconds'");
  if (!output.empty() && !progress_file.empty() && SameFile(output, progress_file))
    return cl.UsageError("'--output' and '--progress-file' name the same file '" + progress_file +
                         "'");
  options.three_keys = cl.Has("--three-keys");
  options.grow = cl.Has("--grow");
  if (cl.Has("--exclude")) {
    const std::string list = cl.Value("--exclude");
    std::size_t from = 0;
    // The test is <= so that an empty last name is seen and refused: for "a," the second turn
    // starts at 2, the length of the list, and yields "". For "a,b" the turns start at 0 and 2,
    // and the next start, 4, ends the loop.
    while (from <= list.size()) {
      // When no comma is left, find gives npos, the largest value, and min turns it into the end
      // of the list.
      const std::size_t comma = std::min(list.find(',', from), list.size());
      const std::string path = list.substr(from, comma - from);
      from = comma + 1;
      if (path.empty()) return cl.UsageError("'--exclude' needs file names");
      std::vector<puzzle::Problem> others;
      std::string error;
      // One unreadable file ends the command, since going on without it could bring back shapes
      // the user asked to leave out.
      if (!puzzle::LoadCollection(path, others, error)) {
        std::fprintf(stderr, "kuvela-tool generate: cannot read %s: %s\n", path.c_str(),
                     error.c_str());
        return 1;
      }
      // The boards of all the files go into one flat list; which file a board came from is not
      // kept.
      for (const puzzle::Problem& p : others) options.exclude.push_back(p.cells);
    }
  }

  const bool tty = isatty(STDERR_FILENO) == 1;
  // Redraws one status line, and does nothing when standard error is no terminal, so a log does
  // not fill with control codes.
  auto show = [&](const puzzle::GenerateProgress& p) {
    if (!tty) return;
    const double rate = p.elapsed > 0 ? static_cast<double>(p.tried) / p.elapsed : 0;
    // Negative means no estimate yet; it is shown as "?" when there is no time limit and nothing
    // has been found.
    double left = -1;
    if (options.seconds > 0) left = options.seconds - p.elapsed;
    if (p.found > 0) {
      // Assumes the coming finds take as long as the past ones: 5 of 10 found in 20 s gives 20 / 5
      // * 5 = 20 s more. With a limit of 600 s, 580 s remain, and the smaller figure, 20 s, is
      // shown.
      const double eta = p.elapsed / p.found * (p.wanted - p.found);
      left = left < 0 ? eta : std::min(left, eta);
    }
    char eta[32] = "?";
    if (left >= 0) std::snprintf(eta, sizeof eta, "%.0f s", left);
    // The return and the erase sequence clear the previous text first, so a shorter line leaves no
    // tail of a longer one.
    std::fprintf(stderr, "\r\033[Kfound %d/%d, tried %lld, %.0f tries/s, about %s left", p.found,
                 p.wanted, static_cast<long long>(p.tried), rate, eta);
    std::fflush(stderr);
  };
  puzzle::GenerateStats stats;
  std::vector<puzzle::Candidate> pool = puzzle::FindCandidates(options, show, stats);
  // The status line has no line end of its own; this keeps the next message from running on behind
  // it.
  if (tty) std::fputs("\n", stderr);
  // The test is against the number of problems wanted, not the pool size asked for: a search that
  // stops with a part-filled pool still goes on if it can supply them all.
  if (static_cast<int>(pool.size()) < options.count) {
    std::fprintf(stderr,
                 "kuvela-tool generate: gave up after %.0f s: only %d of %d problems meet what "
                 "was asked (%lld positions tried); nothing written. Ask for less, or give more "
                 "time with '--seconds'\n",
                 stats.seconds, static_cast<int>(pool.size()), options.count,
                 static_cast<long long>(stats.tried));
    return 1;
  }
  if (options.grow) {
    std::string misses;
    // Must run before the collection is built. An empty `misses` means that the choice meets the
    // targets.
    puzzle::SelectGrown(pool, options, &misses);
    // The pool's size was tested before the choice and is tested again after it, so with targets
    // missed, "--keep-best" does not let through a pool too small for the count.
    if (!misses.empty() && cl.Has("--keep-best") &&
        static_cast<int>(pool.size()) >= options.count) {
      std::fprintf(stderr,
                   "kuvela-tool generate: the best choice of %d from %d candidates misses the "
                   "targets: %s; kept as asked\n",
                   options.count, stats.found, misses.c_str());
    } else if (!misses.empty()) {
      std::fprintf(stderr,
                   "kuvela-tool generate: gave up after %.0f s: the best choice of %d from %d "
                   "candidates misses the targets: %s; nothing written. Give more time with "
                   "'--seconds', or ask for less\n",
                   stats.seconds, options.count, stats.found, misses.c_str());
      return 1;
    }
  }
  const std::vector<puzzle::Problem> problems = options.grow
                                                    ? puzzle::BuildGrownCollection(pool, options)
                                                    : puzzle::BuildCollection(pool, options.count);
  // The whole collection is formatted in memory first, so both destinations get the same bytes.
  const std::string bytes = puzzle::FormatCollection(problems);
  if (output.empty()) {
    PrintBytes(bytes);
  } else if (const std::string why = WriteWholeFile(output, bytes); !why.empty()) {
    std::fprintf(stderr, "kuvela-tool generate: cannot write %s: %s\n", output.c_str(),
                 why.c_str());
    return 1;
  }
  // Reached only after the collection has gone out, and sized by the problems really in it. If
  // this write fails, the status is 1 but the collection stays.
  if (!progress_file.empty()) {
    const std::string why = WriteWholeFile(
        progress_file, puzzle::FormatFreshProgress(static_cast<int>(problems.size())));
    if (!why.empty()) {
      std::fprintf(stderr, "kuvela-tool generate: cannot write %s: %s\n", progress_file.c_str(),
                   why.c_str());
      return 1;
    }
  }
  if (tty)
    std::fprintf(stderr, "%d problems from %d candidates, %lld tried in %.1f s\n",
                 static_cast<int>(problems.size()), stats.found,
                 static_cast<long long>(stats.tried), stats.seconds);
  return 0;
}

}  // namespace kuvela::tool
