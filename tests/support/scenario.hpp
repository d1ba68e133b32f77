// SPDX-License-Identifier: MIT
// The play scenarios of tests/scenarios/play.txt, read into steps that each
// front end's driver plays through its own real events. The file's head
// describes the language.
#ifndef KUVELA_TESTS_SUPPORT_SCENARIO_HPP
#define KUVELA_TESTS_SUPPORT_SCENARIO_HPP

#include <string>
#include <vector>

namespace kuvela::testing {

enum class StepKind {
  click,
  press,
  key,
  menu,
  pick,
  answer,
  close,
  expectCaption,
  expectStone,
  expectFocus,
  expectCursor,
  expectShown,
  expectHidden,
  expectBox,
  expectRunning,
  expectEnded,
  expectProgress,
};

enum class Stone { black, white, none };

struct Step {
  int line = 0;        // in the scenario file, for the failure's message
  std::string source;  // the line as written
  StepKind kind = StepKind::close;
  int x = 0, y = 0;      // click, expect stone, expect cursor; pick: the entry (1-based)
  bool refused = false;  // click
  std::string name;     // the control, the key, the menu item, the button's label, the mouse button
  std::string text;     // expect caption; expect box: its caption
  std::string boxText;  // expect box
  std::vector<std::string> buttons;  // expect box
  std::string defaultButton;         // expect box
  Stone stone = Stone::none;         // expect stone
  std::string progress;              // expect progress: the file's bytes
};

struct Scenario {
  std::string name;
  std::string collection;         // the problem file's bytes
  std::string progress;           // the progress file's bytes
  std::vector<std::string> only;  // the drivers it runs on; empty: every one
  std::vector<Step> steps;

  bool RunsOn(const std::string& driver) const;
  // The step that says the program has ended (expect ended), or steps.size().
  std::size_t EndedAt() const;
};

// What a front end's driver does for each action a step may take.
class Actions {
 public:
  virtual ~Actions() = default;
  virtual void Click(int x, int y) = 0;
  virtual void Press(const Step& s) = 0;  // the control in `name`, the mouse button in `text`
  virtual void Key(const Step& s) = 0;
  virtual void Menu(const Step& s) = 0;
  virtual void Pick(int entry) = 0;
  virtual void Answer(const Step& s) = 0;
  virtual void Close() = 0;
};

// Takes the step's action through `actions`; false for an expectation,
// which takes none.
bool TakeAction(Actions& actions, const Step& s);

// The file's scenarios in their order; throws std::runtime_error naming the
// line of anything the language does not have.
std::vector<Scenario> ReadScenarios(const std::string& path);

// The scenarios of `path`, read once for the whole test program.
const std::vector<Scenario>& ScenariosOf(const char* path);

// Where a step stands and what it says, for a failure's message.
std::string Describe(const Step& step);

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_SCENARIO_HPP
