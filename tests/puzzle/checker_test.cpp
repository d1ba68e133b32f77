// SPDX-License-Identifier: MIT
// kuvela-tool check's findings, on real files in a temporary folder.
#include "puzzle/checker.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "core/cp932_literal.hpp"
#include "files/problem_file.hpp"
#include "puzzle/collection.hpp"
#include "puzzle/label_fit.hpp"
#include "tests/puzzle/fixtures.hpp"

namespace kuvela::puzzle {
namespace {

using kuvela::testing::TempFolder;
using testing::FixtureProblem;

// Joins findings into one line each, "problem: text", in the order given. An empty list yields an
// empty string, which the test of a good collection compares against, so a failure there prints
// the unexpected findings themselves.
std::string Findings(const std::vector<Finding>& fs) {
  std::string s;
  for (const Finding& f : fs) s += std::to_string(f.problem) + ": " + f.text + "\n";
  return s;
}

TEST(FormatCollection, WritesEighteenLinesPerRecordWithCrLfAndLoadsBack) {
  TempFolder dir;
  Problem p = FixtureProblem();
  p.note = "白の四に注意"_cp932;
  // A cell value of this size is a scripted answer coded 15 * x + y: 113 = 15 * 7 + 8 names (7,8).
  // The differing indices 10 and 9 would expose swapped rows and columns in the offset check
  // below.
  p.cells[10][9] = 113;
  const std::string bytes = FormatCollection({p, FixtureProblem(2)});
  EXPECT_EQ(bytes.substr(0, 12), "No.1[test]\r\n");
  // A record is heading, note and hint, then 15 rows of 45 digits plus CR LF, 47 bytes each. The
  // first note has six two-byte characters, so it takes 12 + 2 = 14 bytes where the plain "note"
  // takes 6.
  EXPECT_EQ(bytes.size(), (12 + 14 + 6 + 15 * 47u) + (12 + 6 + 6 + 15 * 47u));
  // Cell (10,9): row 9, group 10.
  EXPECT_EQ(bytes.substr(12 + 14 + 6 + 8 * 47 + 9 * 3, 3), "113");
  ASSERT_TRUE(WriteFile(dir / "c.PZL", bytes));
  std::vector<Problem> loaded;
  std::string error;
  ASSERT_TRUE(LoadCollection(dir / "c.PZL", loaded, error));
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].note, p.note);
  EXPECT_EQ(loaded[0].cells, p.cells);
  // A fresh progress file holds one token more than there are problems, hence three lines for two.
  EXPECT_EQ(FormatFreshProgress(2), "--------\r\n--------\r\n--------\r\n");
}

// One fault and the finding it must cause. A fault is planted either in the problems before they
// are formatted or in the formatted bytes, the latter for malformed text such as a row of the
// wrong length.
struct CheckCase {
  const char* what;
  // 1-based; 0 stands for a finding about a whole file, such as too many records or a short
  // progress file.
  int problem;           // where the finding must be reported
  const char* expected;  // part of its text
  std::function<void(std::vector<Problem>&)> edit_problems;
  std::function<void(std::string&)> edit_bytes;
  // Should match the number of records left after the edits unless the progress file is itself the
  // fault: the case with 110 records passes 110, while the too-short one passes 1 for two
  // problems.
  int progress_marks;  // problems the progress file is made for
};

// Where row 1 begins in a collection whose first record is
// FixtureProblem(1): after "No.1[test]", "note" and "hint" with their CR LF.
constexpr std::size_t kRow1 = 12 + 6 + 6;

// The test calls both edits unconditionally, and an empty std::function would throw, so a case
// without an edit passes one of these instead.
void Nothing(std::vector<Problem>&) {}
void NoBytes(std::string&) {}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Texts of the cases below: a two-byte character, a hint 1.3 pixels wider
// than its label shows, and a note far too wide for its label.
const char* const kTwoByteCharacter = "注"_cp932;
const char* const kHintJustTooWide = "まずは四、次に斜めの三を活かそう"_cp932;
// 18 two-byte characters, 36 bytes, so this stays within the 51-byte limit and only its pixel
// width is at fault.
const char* const kNoteTooWide = "中央での四三・難度★★★★★・白の四"_cp932;

class CheckCollectionTest : public ::testing::TestWithParam<CheckCase> {};

// Builds two good problems, plants the case's fault, writes both files and looks for the expected
// finding. Other findings may appear beside it, since one fault can break several rules.
TEST_P(CheckCollectionTest, ReportsTheFault) {
  const CheckCase& c = GetParam();
  TempFolder dir;
  std::vector<Problem> problems = {FixtureProblem(1), FixtureProblem(2)};
  // The fixtures differ only in their heading, so without this stone every case would also report
  // a duplicate. It must come before the case's edit, which may replace the whole board, as
  // "duplicate" does.
  problems[1].cells[1][15] = CellBlack;  // not a repeat of problem 1
  c.edit_problems(problems);
  std::string bytes = FormatCollection(problems);
  c.edit_bytes(bytes);
  ASSERT_TRUE(WriteFile(dir / "c.PZL", bytes));
  ASSERT_TRUE(WriteFile(dir / "c.DAT", FormatFreshProgress(c.progress_marks)));
  const std::vector<Finding> found = CheckCollection(dir / "c.PZL", dir / "c.DAT");
  bool hit = false;
  for (const Finding& f : found)
    hit = hit || (f.problem == c.problem && f.text.find(c.expected) != std::string::npos);
  EXPECT_TRUE(hit) << "wanted " << c.problem << ": " << c.expected << "\ngot:\n" << Findings(found);
}

// Byte edits count from kRow1 or from the end of the file. Cutting 47 bytes removes the last row
// whole, leaving 17 lines; erasing at size - 3 removes the last digit before CR LF, leaving 44.
// Inserting at kRow1 + 45 lands just before row 1's CR, and kRow1 + 42 is where its 15th group
// starts, after 14 groups of 3.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckCollectionTest,
    ::testing::Values(CheckCase{"broken last record", 2, "breaks off after 17 of 18", Nothing,
                                [](std::string& b) { b.resize(b.size() - 47); }, 2},
                      CheckCase{"note over 51 bytes", 1, "note is 52 bytes",
                                [](std::vector<Problem>& p) {
                                  // 26 characters of two bytes make 52, the smallest size over the
                                  // limit that two-byte text can reach; 25 would give 50.
                                  p[0].note = Repeat(kTwoByteCharacter, 26);
                                },
                                NoBytes, 2},
                      // 174.3 pixels in the label's font, 1.3 more than show.
                      CheckCase{"hint just too wide for its label", 2,
                                "hint is 175 pixels wide, more than the 173 that show",
                                [](std::vector<Problem>& p) { p[1].hint = kHintJustTooWide; },
                                NoBytes, 2},
                      CheckCase{"note too wide for its label", 1, "note is 203 pixels wide",
                                [](std::vector<Problem>& p) { p[0].note = kNoteTooWide; }, NoBytes,
                                2},
                      CheckCase{"short row", 2, "row 15 has 44 characters", Nothing,
                                [](std::string& b) { b.erase(b.size() - 3, 1); }, 2},
                      CheckCase{"long row", 1, "row 1 has 46 characters", Nothing,
                                [](std::string& b) { b.insert(kRow1 + 45, "0"); }, 2},
                      CheckCase{"code 3", 1, "holds code 3",
                                [](std::vector<Problem>& p) { p[0].cells[2][2] = 3; }, NoBytes, 2},
                      CheckCase{"hexadecimal group", 1, "written 'x01'", Nothing,
                                [](std::string& b) { b.replace(kRow1 + 42, 3, "x01"); }, 2},
                      CheckCase{"scripted answer on a stone", 1, "not an empty point",
                                [](std::vector<Problem>& p) {
                                  // The code is 125, and the fixture has a black stone on (8,5).
                                  p[0].cells[3][3] = 15 * 8 + 5;
                                },  // names (8,5), black
                                NoBytes, 2},
                      CheckCase{"scripted point makes five", 1, "(14,2) makes five",
                                [](std::vector<Problem>& p) {
                                  // Completes four of the five points on the diagonal (11,5),
                                  // (12,4), (13,3), (14,2), (15,1), so that Black playing (14,2)
                                  // makes five.
                                  p[0].cells[11][5] = CellBlack;
                                  // The answer 16 names (1,1), which is empty in the fixture, so
                                  // the fault lies in the scripted point and not in its answer.
                                  p[0].cells[14][2] = 15 * 1 + 1;
                                },
                                NoBytes, 2},
                      CheckCase{"scripted answer makes five for White", 1, "makes five for White",
                                [](std::vector<Problem>& p) {
                                  // White on (2,11) to (2,14) needs only (2,15) for five.
                                  for (int y = 11; y <= 14; ++y) p[0].cells[2][y] = CellWhite;
                                  // y runs from 1 to 15, not from 0, so 45 has to be read as
                                  // (2,15) and not as (3,0).
                                  p[0].cells[1][1] = 15 * 2 + 15;  // names (2,15)
                                },
                                NoBytes, 2},
                      CheckCase{"more than 109 records", 0, "110 records", Nothing,
                                [](std::string& b) {
                                  const std::string one = FormatProblem(FixtureProblem(3));
                                  // Two records are there already, so 108 more make 110, one over
                                  // the limit.
                                  b += Repeat(one, 108);
                                },
                                110},
                      CheckCase{"empty file", 0, "holds no problem", Nothing,
                                [](std::string& b) { b.clear(); }, 0},
                      CheckCase{"blank file", 0, "holds no problem", Nothing,
                                [](std::string& b) { b = " \r\n\t\r\n"; }, 0},
                      CheckCase{"far larger than 109 problems can be", 0,
                                "more than any collection of 109 problems", Nothing,
                                [](std::string& b) { b += std::string(1u << 20, ' '); }, 2},
                      CheckCase{"progress file too short", 0, "holds 2 tokens; 3 are needed",
                                Nothing, NoBytes, 1},
                      CheckCase{"cannot be won", 2, "cannot win",
                                [](std::vector<Problem>& p) { p[1].cells = Cells{}; }, NoBytes, 2},
                      CheckCase{"not sound", 2, "not sound",
                                [](std::vector<Problem>& p) { p[1].cells = Cells{}; }, NoBytes, 2},
                      CheckCase{"five on the board", 2, "five or more in a row stand",
                                [](std::vector<Problem>& p) {
                                  // Also replaces the black stone the test put on (1,15), giving
                                  // White an unbroken five from (1,15) to (5,15).
                                  for (int x = 1; x <= 5; ++x) p[1].cells[x][15] = CellWhite;
                                },
                                NoBytes, 2},
                      CheckCase{"Black has a five point", 2,
                                "Black makes five with its first stone",
                                [](std::vector<Problem>& p) {
                                  // The board's edge closes one end, so (5,13) is the single point
                                  // that completes the five.
                                  for (int x = 1; x <= 4; ++x) p[1].cells[x][13] = CellBlack;
                                },
                                NoBytes, 2},
                      CheckCase{"White has a five point", 2, "White has a point that makes five",
                                [](std::vector<Problem>& p) {
                                  for (int x = 1; x <= 4; ++x) p[1].cells[x][13] = CellWhite;
                                },
                                NoBytes, 2},
                      CheckCase{"duplicate", 2, "same position as problem 1",
                                [](std::vector<Problem>& p) { p[1].cells = p[0].cells; }, NoBytes,
                                2}),
    [](const ::testing::TestParamInfo<CheckCase>& param) {
      // GoogleTest accepts only letters, digits and underscores in these names and requires them
      // to be unique, so two cases' descriptions must still differ once their other characters
      // become underscores.
      std::string name;
      for (const char* s = param.param.what; *s; ++s)
        name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
      return name;
    });

// The hint label at each scale a front end is laid out at: its room in
// device pixels, and a text's advance in the label's font scaled. A text
// that fits at the opening size fits at each of them, one that does not
// fits at none.
TEST(HintLabel, FitsAtEveryScaleAsItFitsAtTheOpeningSize) {
  struct Case {
    double scale;
    // The expected values are the size at scale 1 times the scale, rounded up: at 1.25 the room is
    // 173 * 1.25 = 216.25, so 217, and the texts are 216.1, so 217, and 217.9, so 218. A width
    // equal to the room still counts as fitting.
    int room, fontPixels, justFits, justTooWide;
  };
  // Has 16 characters, as kHintJustTooWide does, yet is narrower: fit depends on the font's
  // advances, not on the length.
  const std::string justFits = "四なしでも先手、横の三を活かそう"_cp932;  // 172.9 pixels
  for (const Case& c :
       {Case{1, 173, 12, 173, 175}, Case{1.25, 217, 15, 217, 218}, Case{1.5, 260, 18, 260, 262},
        Case{2, 346, 24, 346, 349}, Case{3, 519, 36, 519, 523}}) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(HintLabelRoomAt(c.scale), c.room);
    EXPECT_EQ(TextWidthPixelsAt(justFits, c.scale), c.justFits);
    EXPECT_EQ(TextWidthPixelsAt(kHintJustTooWide, c.scale), c.justTooWide);
    EXPECT_TRUE(FitsHintLabelAt(justFits, c.scale));
    EXPECT_FALSE(FitsHintLabelAt(kHintJustTooWide, c.scale));
  }
}

TEST(CheckCollection, AGoodCollectionHasNoFindings) {
  TempFolder dir;
  Problem first = FixtureProblem(1);
  first.hint = "四なしでも先手、横の三を活かそう"_cp932;  // 172.9 pixels: just fits its label
  Problem second = FixtureProblem(2);
  // Keeps the second board from repeating the first, which would be a finding.
  second.cells[1][15] = CellBlack;
  ASSERT_TRUE(WriteFile(dir / "c.PZL", FormatCollection({first, second})));
  ASSERT_TRUE(WriteFile(dir / "c.DAT", FormatFreshProgress(2)));
  EXPECT_EQ(Findings(CheckCollection(dir / "c.PZL", dir / "c.DAT")), "");
}

}  // namespace
}  // namespace kuvela::puzzle
