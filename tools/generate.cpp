// SPDX-License-Identifier: MIT
// kuvela-tool generate: new sound problems in the collection format.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

const char kGenerateUsage[] =
    "usage: kuvela-tool generate [--seed=S] [--count=N] [--pool=M] [--seconds=T]\n"
    "                            [--three-percent=P] [--min-difficulty=D] [--min-decoy-fours=F]\n"
    "                            [--three-keys] [--clutter=C] [--exclude=FILE[,FILE...]]\n"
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
    "  leaves out every board of the collections named, turned or mirrored too.\n"
    "  Without --seconds, M is at most 10900. Progress is shown on standard\n"
    "  error when it is a terminal.\n";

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
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec1), ec1),
                 cb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
  if (!ec1 && !ec2 && ca == cb) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// Writes `bytes` as the whole file at `path`, in one step; "" when done,
// else the system's reason, for the message.
std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
  return puzzle::WriteWholeFile(path, bytes);
}

bool ParseCount(const std::string& text, long long& value) {
  std::int32_t v = 0;
  if (!StrToInt(text, v) || v < 0) return false;
  value = v;
  return true;
}

}  // namespace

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
                  {"--output", true},
                  {"--progress-file", true}},
                 0, 0);
  if (const int status = cl.Parse(args); status >= 0) return status;
  puzzle::GenerateOptions options;
  const std::string output = cl.Value("--output"), progress_file = cl.Value("--progress-file");
  if (cl.Has("--output") && output.empty()) return cl.UsageError("'--output' needs a file name");
  if (cl.Has("--progress-file") && progress_file.empty())
    return cl.UsageError("'--progress-file' needs a file name");
  for (const char* name : {"--seed", "--count", "--pool", "--seconds", "--three-percent",
                           "--min-difficulty", "--min-decoy-fours", "--clutter"}) {
    if (!cl.Has(name)) continue;
    const std::string a = name, v = cl.Value(name);
    long long n = 0;
    bool ok = true;
    if (a == "--seed") {
      ok = !v.empty() && v.size() <= 19 && v.find_first_not_of("0123456789") == std::string::npos;
      if (ok) options.seed = std::stoull(v);
    } else if (a == "--count") {
      ok = ParseCount(v, n) && n >= 1 && n <= kMaxProblems;
      options.count = static_cast<int>(n);
    } else if (a == "--pool") {
      ok = ParseCount(v, n);
      options.pool = static_cast<int>(n);
    } else if (a == "--seconds") {
      ok = ParseCount(v, n);
      options.seconds = static_cast<double>(n);
    } else if (a == "--min-difficulty") {
      ok = ParseCount(v, n);
      options.min_difficulty = static_cast<int>(n);
    } else if (a == "--min-decoy-fours") {
      ok = ParseCount(v, n);
      options.min_decoy_fours = static_cast<int>(n);
    } else if (a == "--clutter") {
      ok = ParseCount(v, n) && n <= 20;
      options.clutter = static_cast<int>(n);
    } else {
      ok = ParseCount(v, n) && n <= 100;
      options.three_percent = static_cast<int>(n);
    }
    if (!ok) return cl.UsageError("bad value '" + v + "' for '" + a + "'");
  }
  if (options.pool > kMaxPoolWithoutSeconds && options.seconds <= 0)
    return cl.UsageError("bad value '" + cl.Value("--pool") + "' for '--pool': at most " +
                         std::to_string(kMaxPoolWithoutSeconds) + " without '--seconds'");
  if (!output.empty() && !progress_file.empty() && SameFile(output, progress_file))
    return cl.UsageError("'--output' and '--progress-file' name the same file '" + progress_file +
                         "'");
  options.three_keys = cl.Has("--three-keys");
  if (cl.Has("--exclude")) {
    const std::string list = cl.Value("--exclude");
    std::size_t from = 0;
    while (from <= list.size()) {
      const std::size_t comma = std::min(list.find(',', from), list.size());
      const std::string path = list.substr(from, comma - from);
      from = comma + 1;
      if (path.empty()) return cl.UsageError("'--exclude' needs file names");
      std::vector<puzzle::Problem> others;
      std::string error;
      if (!puzzle::LoadCollection(path, others, error)) {
        std::fprintf(stderr, "kuvela-tool generate: cannot read %s: %s\n", path.c_str(),
                     error.c_str());
        return 1;
      }
      for (const puzzle::Problem& p : others) options.exclude.push_back(p.cells);
    }
  }

  const bool tty = isatty(STDERR_FILENO) == 1;
  auto show = [&](const puzzle::GenerateProgress& p) {
    if (!tty) return;
    const double rate = p.elapsed > 0 ? static_cast<double>(p.tried) / p.elapsed : 0;
    double left = -1;
    if (options.seconds > 0) left = options.seconds - p.elapsed;
    if (p.found > 0) {
      const double eta = p.elapsed / p.found * (p.wanted - p.found);
      left = left < 0 ? eta : std::min(left, eta);
    }
    char eta[32] = "?";
    if (left >= 0) std::snprintf(eta, sizeof eta, "%.0f s", left);
    std::fprintf(stderr, "\r\033[Kfound %d/%d, tried %lld, %.0f tries/s, about %s left", p.found,
                 p.wanted, static_cast<long long>(p.tried), rate, eta);
    std::fflush(stderr);
  };
  puzzle::GenerateStats stats;
  std::vector<puzzle::Candidate> pool = puzzle::FindCandidates(options, show, stats);
  if (tty) std::fputs("\n", stderr);
  if (static_cast<int>(pool.size()) < options.count) {
    std::fprintf(stderr, "kuvela-tool generate: only %d of %d problems found\n",
                 static_cast<int>(pool.size()), options.count);
    if (pool.empty()) return 1;
  }
  const std::vector<puzzle::Problem> problems = puzzle::BuildCollection(pool, options.count);
  const std::string bytes = puzzle::FormatCollection(problems);
  if (output.empty()) {
    PrintBytes(bytes);
  } else if (const std::string why = WriteWholeFile(output, bytes); !why.empty()) {
    std::fprintf(stderr, "kuvela-tool generate: cannot write %s: %s\n", output.c_str(),
                 why.c_str());
    return 1;
  }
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
  return static_cast<int>(problems.size()) < options.count ? 1 : 0;
}

}  // namespace kuvela::tool
