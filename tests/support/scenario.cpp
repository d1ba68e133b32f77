// SPDX-License-Identifier: MIT
#include "support/scenario.hpp"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "support/problem_record.hpp"

namespace kuvela::testing {
namespace {

// "正解済み" in CP932, as the progress file holds it.
const std::string kSolvedMark = "\x90\xB3\x89\xF0\x8D\xCF\x82\xDD";

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Strips blanks at both ends and keeps those inside. A string with no other character returns
// early, since substr from npos would throw.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The text after the first `count` words of `line`.
std::string After(const std::string& line, int count) {
  // Each round skips the blanks before a word, then the word, so `at` ends just behind the last
  // counted one. After("expect caption Label2 to  move", 3) gives "to  move" with its inner blanks
  // kept, which joining Words would lose. A line with nothing more gives "".
  std::size_t at = 0;
  for (int k = 0; k < count; ++k) {
    at = line.find_first_not_of(' ', at);
    at = line.find(' ', at);
    if (at == std::string::npos) return "";
  }
  return Trim(line.substr(at));
}

// An empty part between two separators is kept, but one after the last separator is not: "a||b"
// gives three parts, "a|b|" only two. The callers' checks for four parts therefore reject an empty
// last field.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) out.push_back(Trim(part));
  return out;
}

// Reads one script in a single pass, line by line: collections with their problems first, then
// scenarios with their settings and steps. line_ follows the pass, so that Fail and ReadStep can
// name the current line.
class Reader {
 public:
  explicit Reader(const std::string& path) : path_(path) {}

  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error(path_ + ":" + std::to_string(line_) + ": " + why);
  }

  void Point(const std::string& word, int& x, int& y) const {
    char comma = 0;
    std::istringstream in(word);
    if (!(in >> x >> comma >> y) || comma != ',' || x < 1 || x > 15 || y < 1 || y > 15)
      Fail("no point X,Y: " + word);
  }

  // `collection` is non-null only while a collection's definition is open; that decides whether a
  // line is a problem or diagram row, or belongs to a scenario.
  std::vector<Scenario> Read() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) Fail("cannot be read");
    // `collection` points at a value in this map, and map elements stay put when others are
    // inserted. A name defined twice adds its problems to the same bytes.
    std::map<std::string, std::string> collections;
    std::vector<Scenario> out;
    std::string* collection = nullptr;
    // Points into the last element of `problems`, so it must be set again after every push_back,
    // which may move the elements, and dropped when the vector is cleared.
    Diagram* diagram = nullptr;
    struct Problem {
      std::string heading, note, hint;
      Diagram board;
    };
    std::vector<Problem> problems;
    // Turns the gathered problems into record bytes, which has to wait until their last diagram
    // row is in. Without an open collection it does nothing, so it can be called at every possible
    // end.
    auto endCollection = [&] {
      if (!collection) return;
      for (const Problem& p : problems)
        *collection += Record(p.heading, p.note, p.hint, RowTokens(p.board));
      problems.clear();
      collection = nullptr;
      diagram = nullptr;
    };
    for (std::string line; std::getline(in, line);) {
      ++line_;
      // The file is opened as binary, so a CR LF line end leaves its CR here.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::vector<std::string> w = Words(line);
      // Skipped lines still count in line_.
      if (w.empty() || w[0][0] == '#') continue;
      // The same word has two meanings: before the first scenario it opens a definition, after it
      // the word picks the collection a scenario uses.
      if (w[0] == "collection" && out.empty()) {  // the collections come first
        endCollection();
        if (w.size() != 2) Fail("collection NAME");
        collection = &collections[w[1]];
        continue;
      }
      if (collection) {
        if (w[0] == "problem") {
          const std::vector<std::string> parts = Split(After(line, 1), '|');
          if (parts.size() != 4) Fail("problem HEADING | NOTE | HINT | X,Y");
          Problem p{parts[0], parts[1], parts[2], {}};
          Point(parts[3], p.board.at.x, p.board.at.y);
          problems.push_back(p);
          diagram = &problems.back().board;
        } else if (w[0] == "scenario") {
          // With the collection closed, this line passes the check below and goes on to open its
          // scenario.
          endCollection();
        } else {
          // Inside a collection, any line that starts with no keyword is taken as a diagram row.
          if (!diagram) Fail("a diagram row before its problem");
          diagram->rows.push_back(Trim(line));
          continue;
        }
        if (collection) continue;
      }
      if (w[0] == "scenario") {
        if (w.size() != 2) Fail("scenario NAME");
        out.push_back({});
        out.back().name = w[1];
        continue;
      }
      if (out.empty()) Fail("a step outside a scenario");
      Scenario& s = out.back();
      if (w[0] == "collection") {
        // The lookup comes first because operator[] would add an empty collection under an unknown
        // name.
        if (w.size() != 2 || !collections.count(w[1])) Fail("no collection " + line);
        s.collection = collections[w[1]];
      } else if (w[0] == "progress") {
        s.progress = Progress(w);
      } else if (w[0] == "only") {
        s.only.assign(w.begin() + 1, w.end());
      } else {
        s.steps.push_back(ReadStep(line, w));
      }
    }
    // Has work to do only when the file ends without a scenario.
    endCollection();
    // A scenario's lines may come in any order, so completeness is checked at the end. line_ then
    // stands at the last line, hence the scenario's name in the message instead. A collection
    // without problems has no bytes and fails here too.
    for (const Scenario& s : out)
      if (s.collection.empty() || s.progress.empty())
        throw std::runtime_error(path_ + ": scenario " + s.name +
                                 " lacks its collection or progress");
    return out;
  }

 private:
  // w[0] is the keyword and is skipped; each further word becomes one CR LF line, "solved"
  // standing for the CP932 mark. Settings and expectations both come through here, so their bytes
  // can be compared.
  std::string Progress(const std::vector<std::string>& w) const {
    if (w.size() < 2) Fail("progress LINE...");
    std::string bytes;
    for (std::size_t k = 1; k < w.size(); ++k)
      bytes += (w[k] == "solved" ? kSolvedMark : w[k]) + "\r\n";
    return bytes;
  }

  Step ReadStep(const std::string& line, const std::vector<std::string>& w) const {
    Step s;
    s.line = line_;
    s.source = Trim(line);
    const std::string& verb = w[0];
    // The counts include the verb: need(2, 3) means one or two arguments. It must run before w[1]
    // is read.
    auto need = [&](std::size_t lo, std::size_t hi) {
      if (w.size() < lo || w.size() > hi) Fail("wrong number of words: " + line);
    };
    if (verb == "click") {
      need(2, 3);
      s.kind = StepKind::click;
      Point(w[1], s.x, s.y);
      if (w.size() == 3 && w[2] != "refused") Fail("click X,Y [refused]");
      s.refused = w.size() == 3;
    } else if (verb == "press") {
      need(2, 3);
      s.kind = StepKind::press;
      s.name = w[1];
      s.text = w.size() == 3 ? w[2] : "left";
      if (s.text != "left" && s.text != "right" && s.text != "middle")
        Fail("no mouse button " + s.text);
    } else if (verb == "key" || verb == "menu") {
      need(2, 2);
      s.kind = verb == "key" ? StepKind::key : StepKind::menu;
      s.name = w[1];
    } else if (verb == "pick") {
      need(2, 2);
      s.kind = StepKind::pick;
      s.x = std::stoi(w[1]);
    } else if (verb == "answer") {
      need(2, 2);
      s.kind = StepKind::answer;
      s.name = w[1];
    } else if (verb == "close") {
      need(1, 1);
      s.kind = StepKind::close;
    } else if (verb == "expect") {
      // The high upper limit leaves room for free text in captions and boxes; ReadExpect checks
      // the rest.
      need(2, 99);
      ReadExpect(line, w, s);
    } else {
      Fail("no step " + verb);
    }
    return s;
  }

  // A known word with the wrong number of words matches no branch and ends in the last Fail.
  void ReadExpect(const std::string& line, const std::vector<std::string>& w, Step& s) const {
    const std::string& what = w[1];
    // Three words are enough, so that an empty caption can be expected.
    if (what == "caption" && w.size() >= 3) {
      s.kind = StepKind::expectCaption;
      s.name = w[2];
      s.text = After(line, 3);
    } else if (what == "stone" && w.size() == 4) {
      s.kind = StepKind::expectStone;
      Point(w[2], s.x, s.y);
      if (w[3] == "black")
        s.stone = Stone::black;
      else if (w[3] == "white")
        s.stone = Stone::white;
      else if (w[3] == "none")
        s.stone = Stone::none;
      else
        Fail("no stone " + w[3]);
    } else if (what == "focus" && w.size() == 3) {
      s.kind = StepKind::expectFocus;
      s.name = w[2];
    } else if (what == "cursor" && w.size() == 3) {
      s.kind = StepKind::expectCursor;
      Point(w[2], s.x, s.y);
    } else if ((what == "shown" || what == "hidden") && w.size() == 3) {
      s.kind = what == "shown" ? StepKind::expectShown : StepKind::expectHidden;
      s.name = w[2];
    } else if (what == "box") {
      // "expect box Quit | Sure? | yes no | no" gives the caption "Quit" in text, "Sure?" in
      // boxText, the buttons "yes" and "no", and "no" as default.
      const std::vector<std::string> parts = Split(After(line, 2), '|');
      if (parts.size() != 4) Fail("expect box CAPTION | TEXT | BUTTONS | DEFAULT");
      s.kind = StepKind::expectBox;
      s.text = parts[0];
      s.boxText = parts[1];
      s.buttons = Words(parts[2]);
      s.defaultButton = parts[3];
    } else if (what == "running" && w.size() == 2) {
      s.kind = StepKind::expectRunning;
    } else if (what == "ended" && w.size() == 2) {
      s.kind = StepKind::expectEnded;
    } else if (what == "progress") {
      s.kind = StepKind::expectProgress;
      // Drops "expect", so that "progress" stands at w[0], where Progress skips it.
      s.progress = Progress({w.begin() + 1, w.end()});
    } else {
      Fail("no expectation " + line);
    }
  }

  std::string path_;
  int line_ = 0;
};

}  // namespace

// A scenario without an "only" line runs on every driver.
bool Scenario::RunsOn(const std::string& driver) const {
  if (only.empty()) return true;
  for (const std::string& d : only)
    if (d == driver) return true;
  return false;
}

// Index of the first step that expects the end, or the number of steps when there is none.
std::size_t Scenario::EndedAt() const {
  for (std::size_t k = 0; k < steps.size(); ++k)
    if (steps[k].kind == StepKind::expectEnded) return k;
  return steps.size();
}

// False means that the step is no action and nothing was done, which leaves expectations to the
// caller.
bool TakeAction(Actions& actions, const Step& s) {
  if (s.kind == StepKind::click) {
    actions.Click(s.x, s.y);
  } else if (s.kind == StepKind::pick) {
    actions.Pick(s.x);
  } else if (s.kind == StepKind::close) {
    actions.Close();
  } else {
    using Action = void (Actions::*)(const Step&);
    // These actions take the whole step, so one table of member pointers serves them; a kind
    // missing here counts as no action.
    static const std::map<StepKind, Action> kTaking = {{StepKind::press, &Actions::Press},
                                                       {StepKind::key, &Actions::Key},
                                                       {StepKind::menu, &Actions::Menu},
                                                       {StepKind::answer, &Actions::Answer}};
    const auto it = kTaking.find(s.kind);
    if (it == kTaking.end()) return false;
    (actions.*(it->second))(s);
  }
  return true;
}

// The file is read on the first call only; later calls return the same scenarios whatever their
// path.
const std::vector<Scenario>& ScenariosOf(const char* path) {
  static const std::vector<Scenario> all = ReadScenarios(path);
  return all;
}

std::vector<Scenario> ReadScenarios(const std::string& path) { return Reader(path).Read(); }

std::string Describe(const Step& step) {
  return "play.txt:" + std::to_string(step.line) + ": " + step.source;
}

}  // namespace kuvela::testing
