// SPDX-License-Identifier: MIT
// A Window and Canvas that keep the state a real window would keep and
// record every operation, in order, as one line of text each, so that tests
// can assert the sequence the play logic issues.
//
// Line formats (texts are CP932 bytes as given):
//   caption Label2 <text>        visible Image3 1        bounds Button1 332 231 66 24
//   timer 1                      check son 1             list clear / list add <text> / list select
//   3 message <caption>|<flags>|<text>                     wave kuvela31.wav    help    exit pen
//   color ff0000 / pen style solid|clear / brush color ffff00 / brush style solid rect x1 y1 x2 y2
//   / ellipse ... / arc x1 y1 x2 y2 x3 y3 x4 y4 / moveto x y / lineto x y
#ifndef KUVELA_TESTS_SUPPORT_RECORDING_WINDOW_HPP
#define KUVELA_TESTS_SUPPORT_RECORDING_WINDOW_HPP

#include <cstdio>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "play/window.hpp"

namespace kuvela::testing {

// Thrown where the program would end the process, so that a test sees it as
// the end of the call.
struct ProcessEnded : std::runtime_error {
  ProcessEnded() : std::runtime_error("process ended") {}
};

inline const char* ControlName(Control c) {
  static const char* const names[] = {"Label1",  "Label2",  "Label3",  "Button1",  "Button2",
                                      "Button3", "Button4", "Button5", "ListBox1", "Image1",
                                      "Image2",  "Image3",  "Image4",  "Image5"};
  return names[static_cast<int>(c)];
}

class RecordingCanvas : public Canvas {
 public:
  std::vector<std::string> ops;

  void SetPenColor(Color c) override { Add("pen color " + Hex(c)); }
  void SetPenStyle(PenStyle s) override {
    Add(std::string("pen style ") + (s == PenStyle::psSolid ? "solid" : "clear"));
  }
  void SetBrushColor(Color c) override { Add("brush color " + Hex(c)); }
  void SetBrushStyle(BrushStyle) override { Add("brush style solid"); }
  void Rectangle(int x1, int y1, int x2, int y2) override { Add("rect", {x1, y1, x2, y2}); }
  void Ellipse(int x1, int y1, int x2, int y2) override { Add("ellipse", {x1, y1, x2, y2}); }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    Add("arc", {x1, y1, x2, y2, x3, y3, x4, y4});
  }
  void MoveTo(int x, int y) override { Add("moveto", {x, y}); }
  void LineTo(int x, int y) override { Add("lineto", {x, y}); }

  // Shared with the window so one log shows canvas and window operations
  // interleaved.
  std::vector<std::string>* log = nullptr;

 private:
  static std::string Hex(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", static_cast<unsigned>(c));
    return buf;
  }
  void Add(const std::string& line) {
    ops.push_back(line);
    if (log) log->push_back(line);
  }
  void Add(const char* name, std::initializer_list<int> v) {
    std::string line = name;
    for (int n : v) line += " " + std::to_string(n);
    Add(line);
  }
};

class RecordingWindow : public Window {
 public:
  RecordingWindow() {
    canvas_.log = &log;
    visible_[Control::Label1] = visible_[Control::Label2] = visible_[Control::Label3] = true;
    for (Control c : {Control::Button1, Control::Button2, Control::Button3, Control::Button4,
                      Control::Button5, Control::Image1})
      visible_[c] = true;
    checked_[MenuItem::son] = true;
  }

  std::vector<std::string> log;  // every operation, canvas included
  std::deque<int> answers;       // message box answers, IDOK when empty
  int clientWidth = 553;
  int clientHeight = 333;

  // The state a real window keeps, for assertions.
  std::map<Control, std::string> captions;
  std::vector<std::string> listEntries;
  bool timer = false;

  RecordingCanvas& recordingCanvas() { return canvas_; }
  void ClearLog() {
    log.clear();
    canvas_.ops.clear();
  }

  void SetCaption(Control c, const std::string& text) override {
    captions[c] = text;
    log.push_back(std::string("caption ") + ControlName(c) + " " + text);
  }
  void SetVisible(Control c, bool v) override {
    visible_[c] = v;
    log.push_back(std::string("visible ") + ControlName(c) + (v ? " 1" : " 0"));
  }
  bool IsVisible(Control c) const override {
    auto it = visible_.find(c);
    return it != visible_.end() && it->second;
  }
  void SetBounds(Control c, int left, int top, int width, int height) override {
    log.push_back(std::string("bounds ") + ControlName(c) + " " + std::to_string(left) + " " +
                  std::to_string(top) + " " + std::to_string(width) + " " + std::to_string(height));
  }
  void SetTimerEnabled(bool on) override {
    timer = on;
    log.push_back(on ? "timer 1" : "timer 0");
  }
  bool TimerEnabled() const override { return timer; }
  bool IsChecked(MenuItem m) const override {
    auto it = checked_.find(m);
    return it != checked_.end() && it->second;
  }
  void SetChecked(MenuItem m, bool on) override {
    checked_[m] = on;
    log.push_back(std::string("check ") + (m == MenuItem::son ? "son" : "soff") +
                  (on ? " 1" : " 0"));
  }
  void ListClear() override {
    listEntries.clear();
    selected_ = -1;
    log.push_back("list clear");
  }
  void ListAppend(const std::string& e) override {
    listEntries.push_back(e);
    log.push_back("list add " + e);
  }
  void ListSetSelected(int i) override {
    selected_ = i;
    log.push_back("list select " + std::to_string(i));
  }
  int ListSelected() const override { return selected_; }
  int ClientWidth() const override { return clientWidth; }
  int ClientHeight() const override { return clientHeight; }
  Canvas& canvas() override { return canvas_; }
  void PlayWave(const std::string& file) override { log.push_back("wave " + file); }
  void ShowHelp() override { log.push_back("help"); }
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
    char f[16];
    std::snprintf(f, sizeof f, "%x", flags);
    log.push_back("message " + caption + "|" + f + "|" + text);
    if (answers.empty()) return IDOK;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  [[noreturn]] void EndProcess() override {
    log.push_back("exit");
    throw ProcessEnded();
  }

  // A user picking entry i of the open list.
  void SelectForTest(int i) { selected_ = i; }

 private:
  RecordingCanvas canvas_;
  std::map<Control, bool> visible_;
  std::map<MenuItem, bool> checked_;
  int selected_ = -1;
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_RECORDING_WINDOW_HPP
