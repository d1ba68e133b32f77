// SPDX-License-Identifier: MIT
#include "puzzle/checker.hpp"

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/board.hpp"
#include "core/device_pixels.hpp"
#include "core/rules.hpp"
#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "files/token_reader.hpp"
#include "files/whole_file.hpp"
#include "puzzle/collection.hpp"
#include "puzzle/label_fit.hpp"
#include "puzzle/measures.hpp"
#include "puzzle/solver.hpp"
#include "puzzle/threats.hpp"

namespace kuvela::puzzle {
namespace {

// Checks a problem file, and a progress file if one is named, and returns what it finds as a list
// sorted by problem number, with 0 for the file as a whole. CheckCollection first looks at the raw
// tokens, 18 to a record: three texts and fifteen rows. Only a file that LoadCollection accepts
// goes on to CheckPosition, which searches each board in parallel and fills one PositionReport per
// problem. The reports are then merged in file order, compared with one another for repeats and,
// if warnings are wanted, summed up by WarnSet.
constexpr int kRecordTokens = 18;

// Stricter than a number parser has to be: a sign, a blank or a hexadecimal prefix fails, so "+12"
// is reported although it is three characters long.
bool IsDecimalGroup(const std::string& g) {
  return g.size() == kCellGroupBytes && g.find_first_not_of("0123456789") == std::string::npos;
}

// The lexical findings of one record: token lengths, texts too wide for the
// hint label, row tokens and cell codes as the file spells them.
void CheckRecordTokens(const std::vector<std::string>& tokens, std::size_t begin, int n,
                       std::vector<Finding>& out) {
  static const char* const kNames[3] = {"heading", "note", "hint"};
  // A last record that breaks off is checked as far as it goes; CheckCollection reports the
  // missing tokens.
  const std::size_t end = std::min(tokens.size(), begin + kRecordTokens);
  for (std::size_t i = begin; i < end; ++i) {
    const std::size_t field = i - begin;
    const std::string& t = tokens[i];
    // Fields 0 to 2 are the texts, so field 3 is "row 1" and field 17 is "row 15".
    const std::string name = field < 3 ? kNames[field] : "row " + std::to_string(field - 2);
    if (t.size() > kMaxProblemTokenBytes)
      out.push_back({n, name + " is " + std::to_string(t.size()) + " bytes, more than the " +
                            std::to_string(kMaxProblemTokenBytes) + " the reader holds"});
    // The heading is not measured, because only the note and the hint are shown in the label
    // beside the hint button.
    if (field == 1 || field == 2) {
      const int width = TextWidthPixels(t);
      if (width > kHintLabelRoom) {
        out.push_back({n, name + " is " + std::to_string(width) + " pixels wide, more than the " +
                              std::to_string(kHintLabelRoom) +
                              " that show beside the hint button at the window's opening size"});
      } else {
        // The font scales with the window but the room is rounded to device
        // pixels, so a text at the edge may fit at one scale and not at
        // another: the first scale it does not fit is reported.
        for (double scale : kCheckedScales) {
          const int w = TextWidthPixelsAt(t, scale);
          const int room = HintLabelRoomAt(scale);
          if (w <= room) continue;
          // The scale is rounded to a whole percentage for the message: 1.25 is printed as 125 %.
          out.push_back({n, name + " is " + std::to_string(w) + " device pixels wide at " +
                                std::to_string(static_cast<int>(scale * 100 + 0.5)) +
                                " %, more than the " + std::to_string(room) +
                                " that show beside the hint button there"});
          break;
        }
      }
    }
    if (field < 3) continue;
    if (t.size() != kRowTokenBytes) {
      out.push_back({n, name + " has " + std::to_string(t.size()) + " characters, not " +
                            std::to_string(kRowTokenBytes)});
    }
    const int y = static_cast<int>(field) - 2;
    // Only whole groups are read, so a row of 44 characters still has its cells 1 to 14 checked,
    // and the odd two at the end are covered by the length finding above. The 3 here has to agree
    // with kCellGroupBytes.
    for (int x = 1; x <= kBoardSize && static_cast<std::size_t>(x * 3) <= t.size(); ++x) {
      const std::string g = t.substr((x - 1) * kCellGroupBytes, kCellGroupBytes);
      std::int32_t v = 0;
      const std::string where = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
      if (!IsDecimalGroup(g) || !StrToInt(g, v)) {
        out.push_back({n, "cell " + where + " is written '" + g + "', not three digits"});
        continue;
      }
      // The plain cell codes are done with here. Codes from 16 to 240 pass as well; whether the
      // answer they name can be played depends on the other stones, which CheckScripted looks at.
      if (v == CellEmpty || v == CellBlack || v == CellWhite || v == CellWhiteAlt) continue;
      if (v < 16 || v > 240) {
        out.push_back({n, "cell " + where + " holds code " + std::to_string(v) +
                              ", which means nothing to the program"});
      }
    }
  }
}

// Checks that need the board: scripted codes, won positions, winnability,
// soundness.
struct ProblemReport {
  std::vector<std::string> lines;
};

// Looks at each scripted point for what the program will not judge during play: an answer that
// cannot be given, a first stone that makes five or is forbidden, and an answer that wins at once
// for White.
void CheckScripted(const Cells& cells, std::vector<std::string>& out) {
  auto state = NewState();
  GameState& gs = *state;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const std::int32_t v = cells[x][y];
      if (v < CellScripted) continue;
      const std::string where = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
      const int wx = ScriptedAnswerX(v), wy = ScriptedAnswerY(v);
      if (!ScriptedAnswerApplies(cells, x, y)) {
        out.push_back("scripted code " + std::to_string(v) + " at " + where + " names (" +
                      std::to_string(wx) + "," + std::to_string(wy) +
                      "), not an empty point: the stone is judged like any other");
        continue;
      }
      // The board is set up again for every scripted point, because the pass before left its black
      // stone on it.
      PutOnBoard(gs, cells);
      Normalise(gs);
      const int k = ClassifyMove(gs, x, y).code;
      if (k == MoveFive)
        out.push_back("scripted point " + where +
                      " makes five, but a scripted first stone is not judged");
      if (IsForbidden(k))
        out.push_back("scripted point " + where +
                      " is forbidden to Black, but a scripted first stone is not judged");
      // White's answer is judged with Black's stone already down, as it would be in play. The
      // stone goes on only after the point itself has been classified.
      gs.Board[x][y] = CellBlack;
      if (WhiteFiveAt(gs, wx, wy, 0) == 1)
        out.push_back("the scripted answer to " + where + " makes five for White");
    }
  }
}

std::string Where(const Point& p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

std::string Points(const std::vector<Point>& ps) {
  std::string s;
  for (const Point& p : ps) s += (s.empty() ? "" : " ") + Where(p);
  return s;
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The decoys a problem may have before a player learns to ignore threats
// (composers' problems have 5 to 8), and the share of them that one White
// answer alone refutes in composers' problems.
constexpr std::size_t kMostDecoys = 9;
constexpr double kOneAnswerShare = 0.45;

// Turns the measures of one problem into warnings. None of them makes a problem wrong; they name
// where it departs from what composers' problems look like.
void Warn(const ProblemMeasures& m, const CheckOptions& options, std::vector<std::string>& out) {
  if (m.black_stones != m.white_stones)
    out.push_back(Count(static_cast<std::size_t>(m.black_stones), "black stone", "black stones") +
                  " and " + std::to_string(m.white_stones) +
                  " white: a position from play has as many of each");
  if (!m.isolated.empty())
    out.push_back(Count(m.isolated.size(), "isolated stone", "isolated stones") +
                  " (nothing on the 8 points around) at " + Points(m.isolated));
  if (m.groups > 1)
    out.push_back("the stones form " + std::to_string(m.groups) +
                  " groups, not one (stones link at most two points apart)");
  if (!m.edge_stones.empty())
    out.push_back(Count(m.edge_stones.size(), "stone", "stones") +
                  " within two lines of the edge at " + Points(m.edge_stones));
  // Coordinates count from 1, so an x of 0 means that there is no key.
  if (m.key.x != 0 && m.key_on_edge)
    out.push_back("the key " + Where(m.key) + " is within two lines of the edge");
  if (m.decoys.size() > kMostDecoys) {
    std::vector<Point> at;
    for (const Decoy& d : m.decoys) at.push_back(d.p);
    out.push_back(Count(m.decoys.size(), "decoy", "decoys") + " (other first fours and threes; " +
                  std::to_string(kMostDecoys) + " at most keeps them tempting) at " + Points(at));
  }
  // The measures used from here on are those that CheckPosition asks for only in a deep check.
  if (!options.deep) return;
  if (m.won_in_three) out.push_back("Black wins within three stones against every defence");
  if (m.sound_keys.size() > 1)
    out.push_back("more than one first move wins against every defence: " + Points(m.sound_keys));
  if (!m.idle_whites.empty())
    out.push_back(Count(m.idle_whites.size(), "white stone changes", "white stones change") +
                  " nothing when removed (the same one sound key): " + Points(m.idle_whites));
  if (!m.decoys.empty()) {
    const int one = m.one_answer_decoys();
    // With 5 decoys the limit is 2.25, so two with a single refutation draw the warning and three
    // do not.
    if (one < kOneAnswerShare * static_cast<double>(m.decoys.size())) {
      std::vector<Point> at;
      for (const Decoy& d : m.decoys)
        if (d.refutations == 1) at.push_back(d.p);
      out.push_back(std::to_string(one) + " of " + std::to_string(m.decoys.size()) +
                    " decoys refuted by exactly one White answer" +
                    (at.empty() ? std::string() : " (" + Points(at) + ")") +
                    "; a decoy that almost works has one");
    }
  }
  // The key is left out of the list, since the point of the warning is the other first moves that
  // win against the program alone.
  if (m.wasted_first_move_wins()) {
    std::vector<Point> others;
    for (const Point& p : m.program_wins)
      if (!(p == m.key)) others.push_back(p);
    out.push_back("against the program's White " + Points(others) + " also " +
                  (others.size() == 1 ? "wins" : "win") + ", though only " + Where(m.key) +
                  " wins against every defence");
  }
}

// Filled by one CheckPosition call and read after all of them have ended. The key and the measures
// are set only for a sound problem in a check with warnings; for any other, `measured` stays false
// and WarnSet passes the problem over.
struct PositionReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  Point key;  // the sound key found, (0, 0) when none
  ProblemMeasures measures;
  bool measured = false;
};

// Rounds to the nearest whole number, so 0.894 gives "89 %". The limits in WarnSet are tested on
// the share itself, before rounding.
std::string Percent(double share) {
  return std::to_string(static_cast<int>(share * 100 + 0.5)) + " %";
}

// The file as a set, against what composers' sets show: the targets every
// generated set is held to.
void WarnSet(const std::vector<Problem>& problems, const std::vector<PositionReport>& reports,
             std::vector<Finding>& out) {
  // The two lists stay in step, each problem beside its own measures. Problems that were not
  // measured are left out of both, so the shares below are shares of the measured problems and not
  // of the whole file.
  std::vector<Problem> ps;
  std::vector<ProblemMeasures> ms;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    if (!reports[i].measured) continue;
    ps.push_back(problems[i]);
    ms.push_back(reports[i].measures);
  }
  // With nothing measured there are no shares to hold against the targets.
  if (ms.empty()) return;
  const SetSummary s = Summarise(ps, ms);
  // Problem number 0 puts the finding under the file as a whole, and the last member marks it as a
  // warning; errors leave that member out.
  auto warn = [&](bool missed, const std::string& text) {
    if (missed) out.push_back({0, text, true});
  };
  warn(s.equal_counts < 0.9,
       Percent(s.equal_counts) + " of the problems have as many black stones as white, not 90 %");
  warn(s.isolated > 0.02, Percent(s.isolated) + " of the stones are isolated, more than 2 %");
  warn(s.one_group < 0.95,
       Percent(s.one_group) + " of the problems have their stones in one group, not 95 %");
  warn(s.edge_stones > 0.05,
       Percent(s.edge_stones) + " of the stones are within two lines of the edge, more than 5 %");
  warn(s.edge_keys > 0.02,
       Percent(s.edge_keys) + " of the keys are within two lines of the edge, more than 2 %");
  warn(s.four_keys > 0.3, Percent(s.four_keys) + " of the keys are fours, more than 30 %");
  if (s.decoys > 9) {
    char mean[32];
    std::snprintf(mean, sizeof mean, "%.1f", s.decoys);
    out.push_back({0, std::string(mean) + " decoys a problem on average, more than 9", true});
  }
  warn(s.idle_whites > 0.55,
       Percent(s.idle_whites) + " of the white stones change nothing, more than 55 %");
  // A negative share is not a result, so it must not count as one below the limit.
  warn(s.one_answer_share >= 0 && s.one_answer_share < 0.45,
       Percent(s.one_answer_share) +
           " of the decoys are refuted by exactly one White answer, "
           "not 45 %");
}

// Runs on several threads at once for different problems, so it writes to nothing but its own
// `report` and local state. The findings do not exclude one another: a board that already holds a
// five is still searched.
void CheckPosition(const Cells& cells, int n, const CheckOptions& options, PositionReport& report) {
  std::vector<std::string>& out = report.errors;
  CheckScripted(cells, out);
  auto state = NewState();
  GameState& gs = *state;
  PutOnBoard(gs, cells);
  Normalise(gs);
  if (FiveOnBoard(gs)) out.push_back("five or more in a row stand on the board already");
  if (!BlackFivePoints(gs).empty()) out.push_back("Black makes five with its first stone");
  if (WhiteHasFivePoint(gs)) out.push_back("White has a point that makes five already");
  // A key that wins against every defence nearly always wins against the
  // program's White too, and that one first move is quickly searched; each
  // first move's search stands alone, so only when it fails are the others
  // needed to tell whether Black can win at all.
  const SoundResult sound = CheckSound(cells);
  bool winnable = false;
  if (sound.sound) {
    SolveOptions key_only;
    key_only.first_moves = {sound.key};
    winnable = Solve(cells, n, key_only).winnable();
  }
  // The full search runs when there is no sound key or when the key alone did not beat the
  // program. It takes longer, but only it can show that no first move wins.
  if (!winnable) winnable = Solve(cells, n).winnable();
  if (!winnable) out.push_back("Black cannot win against the program's White");
  if (!sound.sound) out.push_back("not sound: no first move wins against every defence");
  // The measures are built around the sound key, so a problem without one gets its errors and no
  // warnings, even when warnings are asked for.
  if (!sound.sound || !options.warnings) return;
  report.key = sound.key;
  MeasureOptions mo;
  mo.idle_whites = mo.decoy_answers = mo.program_all_moves = options.deep;
  mo.defences = mo.narrow_defences = false;
  mo.program = options.deep;
  // A deep check measures the problem from the beginning; otherwise the key that CheckSound has
  // just found is handed over, which spares a second search for it.
  const ProblemMeasures m =
      options.deep ? MeasureProblem(cells, n, mo) : MeasureWithKey(cells, n, sound.key, mo);
  Warn(m, options, report.warnings);
  report.measures = m;
  report.measured = true;
}

// One character a cell in a fixed order, so two keys are equal exactly when the normalised boards
// are. Boards that differ only in codes with the same normalised form therefore count as one
// position.
std::string PositionKey(const Cells& cells) {
  std::string k;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      k += static_cast<char>('0' + NormalisedCode(cells[x][y]));
    }
  }
  return k;
}

}  // namespace

// Splits the bytes at white space for both the problem file and the progress file. Runs of spaces
// give no empty tokens, and a last token needs no space after it.
std::vector<std::string> SplitTokens(const std::string& bytes) {
  std::vector<std::string> tokens;
  std::string cur;
  for (const char ch : bytes) {
    // CP932 texts hold bytes above 0x7F, which are negative where char is signed.
    const auto c = static_cast<unsigned char>(ch);
    // Ctrl+Z ends the text, and whatever follows it is ignored.
    if (c == 0x1A) break;
    // A carriage return is dropped without ending a token, so one in the middle of a token joins
    // its two halves; in a CR LF pair the line feed does the separating.
    if (c == '\r') continue;
    if (IsTokenSpace(c)) {
      if (!cur.empty()) tokens.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) tokens.push_back(cur);
  return tokens;
}

std::vector<Finding> CheckCollection(const std::string& pzl_path,
                                     const std::string& progress_path) {
  return CheckCollection(pzl_path, progress_path, CheckOptions{});
}

std::vector<Finding> CheckCollection(const std::string& pzl_path, const std::string& progress_path,
                                     const CheckOptions& asked) {
  CheckOptions options = asked;
  // A deep check only adds to the warnings, so asking for it turns them on.
  options.warnings = options.warnings || options.deep;
  std::vector<Finding> out;
  std::string bytes;
  OpenRefusal why = OpenRefusal::kNone;
  if (!ReadWholeFile(pzl_path, bytes, &why)) {
    std::error_code ec;
    // The size is only needed for the message about a file that is too large. If it cannot be had,
    // the general message is given instead.
    const std::uintmax_t size = std::filesystem::file_size(pzl_path, ec);
    if (why == OpenRefusal::kNotRegular) {
      out.push_back({0, pzl_path + " is not a regular file"});
    } else if (why == OpenRefusal::kTooLarge && !ec) {
      out.push_back({0, pzl_path + " is " + std::to_string(size) +
                            " bytes, more than any collection of " + std::to_string(kMaxProblems) +
                            " problems can take (" + std::to_string(kMaxCollectionFileBytes) +
                            " at most)"});
    } else {
      out.push_back({0, pzl_path + " cannot be read"});
    }
    return out;
  }
  const std::vector<std::string> tokens = SplitTokens(bytes);
  if (tokens.empty()) out.push_back({0, "the file holds no problem: the program refuses it"});
  // Rounded up, so that a broken last record counts: 40 tokens make (40 + 17) / 18 = 3 records,
  // the last of them with 40 % 18 = 4 tokens. An empty file makes none.
  const std::size_t records = (tokens.size() + kRecordTokens - 1) / kRecordTokens;
  for (std::size_t r = 0; r < records; ++r)
    CheckRecordTokens(tokens, r * kRecordTokens, static_cast<int>(r + 1), out);
  if (tokens.size() % kRecordTokens != 0) {
    out.push_back({static_cast<int>(records), "the last record breaks off after " +
                                                  std::to_string(tokens.size() % kRecordTokens) +
                                                  " of " + std::to_string(kRecordTokens) +
                                                  " tokens"});
  }
  if (records > static_cast<std::size_t>(kMaxProblems))
    out.push_back({0, std::to_string(records) + " records, more than the " +
                          std::to_string(kMaxProblems) + " the program holds"});

  if (!progress_path.empty()) {
    std::string progress;
    if (!ReadWholeFile(progress_path, progress)) {
      out.push_back({0, progress_path + " cannot be read"});
    } else {
      const std::vector<std::string> marks = SplitTokens(progress);
      if (marks.size() < records + 1)
        out.push_back({0, "the progress file holds " + std::to_string(marks.size()) + " tokens; " +
                              std::to_string(records + 1) +
                              " are needed (sound, then one mark per problem)"});
      // The first token is the sound setting and token i the mark of problem i, so the index
      // serves as the problem number, with 0 for the file. Tokens beyond the last record are not
      // looked at.
      for (std::size_t i = 0; i < marks.size() && i <= records; ++i)
        if (marks[i].size() > kMaxProgressTokenBytes)
          out.push_back({static_cast<int>(i), "progress token is " +
                                                  std::to_string(marks[i].size()) +
                                                  " bytes, more than the reader holds"});
    }
  }

  std::vector<Problem> problems;
  std::string error;
  // The boards can only be searched once the file loads. The token findings are already in the
  // list by now, so a refused file still comes back with the places to mend.
  if (!LoadCollection(pzl_path, problems, error)) {
    out.push_back({0, "the program refuses the file (" + error + "); fix the records above first"});
    return out;
  }
  // Made at full size before the threads start: each call writes only its own element, which needs
  // no lock as long as the vector does not grow.
  std::vector<PositionReport> reports(problems.size());
  ParallelFor(static_cast<int>(problems.size()),
              [&](int i) { CheckPosition(problems[i].cells, i + 1, options, reports[i]); });
  // Both maps keep the number of the first problem with a key. They are filled in file order after
  // the parallel part, so the findings do not depend on which board was finished first.
  std::map<std::string, int> seen;
  std::map<std::string, int> shapes;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    for (const std::string& line : reports[i].errors) out.push_back({n, line});
    // A key already present is not replaced, so a third copy is also reported against the first
    // problem and not against the second.
    const auto [it, fresh] = seen.emplace(PositionKey(problems[i].cells), n);
    if (!fresh) out.push_back({n, "the same position as problem " + std::to_string(it->second)});
    if (!options.warnings) continue;
    for (const std::string& line : reports[i].warnings) out.push_back({n, line, true});
    // A player sees a shape, wherever it stands and however it is turned.
    const auto [shape, new_shape] = shapes.emplace(ShapeKey(problems[i].cells), n);
    // An exact repeat has the same shape too, but it has been reported as an error above and gets
    // no second line here.
    if (!new_shape && fresh) {
      out.push_back({n,
                     "the same shape as problem " + std::to_string(shape->second) +
                         ", turned, mirrored or moved",
                     true});
    } else if (new_shape && reports[i].key.x != 0) {
      // Compares with the earlier problems only, so a pair is named once, under the later number,
      // and the search ends at the first match. Problems without a key are skipped, as the
      // comparison needs both keys.
      for (std::size_t j = 0; j < i; ++j) {
        if (reports[j].key.x == 0 ||
            !NearRepeat(problems[i].cells, reports[i].key, problems[j].cells, reports[j].key))
          continue;
        out.push_back({n,
                       "within two stones of problem " + std::to_string(j + 1) +
                           ", with the keys on one point",
                       true});
        break;
      }
    }
  }
  if (options.warnings) WarnSet(problems, reports, out);
  // The sort has to be stable: within one problem the token findings stay ahead of the board
  // errors, and those ahead of the warnings. Findings about the whole file carry 0 and come first.
  std::stable_sort(out.begin(), out.end(),
                   [](const Finding& a, const Finding& b) { return a.problem < b.problem; });
  return out;
}

}  // namespace kuvela::puzzle
