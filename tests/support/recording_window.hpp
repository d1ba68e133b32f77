// SPDX-License-Identifier: MIT
// A front end and Canvas that record every operation, in order, as one line
// of text each, so that tests can assert the sequence the play logic issues
// (the View's operations, through RecordingWindow::trace) and what it tells
// a front end as an event ends (RecordingWindow::told).
//
// Line formats (texts are CP932 bytes as given):
//   caption Label2 <text>        visible Image3 1        bounds Button1 332 231 66 24
//   timer 1                      check son 1             list clear / list add <text> / list select
//   3 message <caption>|<flags>|<text>                     wave kuvela31.wav    help    exit
//   background x1 y1 x2 y2 / board x1 y1 x2 y2 / panel x1 y1 x2 y2 / grid x1 y1 x2 y2
//   star cx cy r / stone black|white|aqua cx cy r gleam x1 y1 x2 y2 fx fy tx ty
#ifndef KUVELA_TESTS_SUPPORT_RECORDING_WINDOW_HPP
#define KUVELA_TESTS_SUPPORT_RECORDING_WINDOW_HPP

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "play/front_end.hpp"
#include "play/message_box.hpp"

namespace kuvela::testing {

// Thrown where the program would end the process, so that a test sees it as
// the end of the call. No std::exception: the window's error box must not
// take it for a handler's failure and go on.
struct ProcessEnded {};

using kuvela::ControlName;

class RecordingCanvas : public Canvas {
 public:
  std::vector<std::string> ops;

  void Background(const PixelBox& b) override {
    Add("background", {b.left, b.top, b.right, b.bottom});
  }
  void Board(const PixelBox& b) override { Add("board", {b.left, b.top, b.right, b.bottom}); }
  void Panel(const PixelBox& b) override { Add("panel", {b.left, b.top, b.right, b.bottom}); }
  void GridLine(PixelPoint from, PixelPoint to) override {
    Add("grid", {from.x, from.y, to.x, to.y});
  }
  void StarPoint(PixelPoint c, int radius) override { Add("star", {c.x, c.y, radius}); }
  void Stone(StoneColor color, PixelPoint c, int radius, const Gleam& g) override {
    const char* name = color == StoneColor::black   ? "stone black"
                       : color == StoneColor::white ? "stone white"
                                                    : "stone aqua";
    std::string line = name;
    for (int n : {c.x, c.y, radius}) line += " " + std::to_string(n);
    line += " gleam";
    for (int n :
         {g.box.left, g.box.top, g.box.right, g.box.bottom, g.from.x, g.from.y, g.to.x, g.to.y})
      line += " " + std::to_string(n);
    Add(line);
  }

  void Frame(const PixelBox& b, Color color) override {
    Add(color == clCursor      ? "cursor"
        : color == clFocusMark ? "focus"
                               : "frame",
        {b.left, b.top, b.right, b.bottom});
  }

  // Shared with the window so one log shows canvas and window operations
  // interleaved.
  std::vector<std::string>* log = nullptr;

 private:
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

class RecordingWindow : public FrontEnd {
 public:
  RecordingWindow() { canvas_.log = &log; }

  std::vector<std::string> log;     // every operation, canvas included
  std::deque<BoxAnswer> answers;    // message box answers, OK when empty
  std::function<void()> onMessage;  // runs while a box is open
  // Answer boxes and the sound's end later, as the page does: the test
  // answers through Form::BoxAnswered and Form::SoundEnded.
  bool answerLater = false;
  int boxesOpen = 0;          // boxes left to answer, answering later
  bool soundPlaying = false;  // a sound whose end is still to come

  // The state a real window keeps, for assertions.
  std::map<Control, std::string> captions;
  std::vector<std::string> listEntries;
  int presents = 0;  // batches told (OnBoard)
  // What the Form told the window, batch by batch, in the log's line
  // formats; a batch ends with "board <left> <top> <right> <bottom>[ now]".
  std::vector<std::string> told;
  // FrontEnd::Later's calls, run by RunLater.
  std::deque<std::function<void()>> later;

  RecordingCanvas& recordingCanvas() { return canvas_; }
  void ClearLog() {
    log.clear();
    canvas_.ops.clear();
  }
  void RunLater() {
    while (!later.empty()) {
      const std::function<void()> run = std::move(later.front());
      later.pop_front();
      run();
    }
  }

  // Attached to the View: its operations in order, as the handlers make
  // them.
  class Trace : public ViewListener {
   public:
    explicit Trace(RecordingWindow& w) : w_(w) {}
    void OnCaption(Control c, const std::string& text) override {
      w_.captions[c] = text;
      w_.log.push_back(CaptionLine(c, text));
    }
    void OnVisible(Control c, bool v) override { w_.log.push_back(VisibleLine(c, v)); }
    void OnBounds(Control c, const ControlBounds& b) override {
      w_.log.push_back(BoundsLine(c, b));
    }
    void OnTimer(bool on) override { w_.log.push_back(on ? "timer 1" : "timer 0"); }
    void OnChecked(MenuItem m, bool on) override { w_.log.push_back(CheckLine(m, on)); }
    void OnListClear() override {
      w_.listEntries.clear();
      w_.log.push_back("list clear");
    }
    void OnListAppend(const std::string& e) override {
      w_.listEntries.push_back(e);
      w_.log.push_back("list add " + e);
    }
    void OnListSelect(int i) override { w_.log.push_back("list select " + std::to_string(i)); }

   private:
    RecordingWindow& w_;
  };
  Trace trace{*this};

  static std::string CaptionLine(Control c, const std::string& text) {
    return std::string("caption ") + ControlName(c) + " " + text;
  }
  static std::string VisibleLine(Control c, bool v) {
    return std::string("visible ") + ControlName(c) + (v ? " 1" : " 0");
  }
  static std::string BoundsLine(Control c, const ControlBounds& b) {
    return std::string("bounds ") + ControlName(c) + " " + std::to_string(b.left) + " " +
           std::to_string(b.top) + " " + std::to_string(b.width) + " " + std::to_string(b.height);
  }
  static std::string CheckLine(MenuItem m, bool on) {
    return std::string("check ") + (m == MenuItem::son ? "son" : "soff") + (on ? " 1" : " 0");
  }

  // --- FrontEnd: what the Form tells as an event ends
  void OnCaption(Control c, const std::string& text) override {
    told.push_back(CaptionLine(c, text));
  }
  void OnVisible(Control c, bool v) override { told.push_back(VisibleLine(c, v)); }
  void OnBounds(Control c, const ControlBounds& b) override { told.push_back(BoundsLine(c, b)); }
  void OnTimer(bool on) override { told.push_back(on ? "timer 1" : "timer 0"); }
  void OnChecked(MenuItem m, bool on) override { told.push_back(CheckLine(m, on)); }
  void OnListClear() override { told.push_back("list clear"); }
  void OnListAppend(const std::string& e) override { told.push_back("list add " + e); }
  void OnListSelect(int i) override { told.push_back("list select " + std::to_string(i)); }
  void OnFocus(Control c) override { told.push_back(std::string("focus ") + ControlName(c)); }
  void OnAnnounce(const std::string& text) override { told.push_back("announce " + text); }
  void OnBoardNames(const BoardNames& n) override {
    told.push_back("names " + std::to_string(n.cursorX) + " " + std::to_string(n.cursorY) + " " +
                   n.AtCursor() + "|" + n.black + "|" + n.white);
  }
  void OnBoard(const PixelBox& d, bool now) override {
    ++presents;
    told.push_back("board " + std::to_string(d.left) + " " + std::to_string(d.top) + " " +
                   std::to_string(d.right) + " " + std::to_string(d.bottom) + (now ? " now" : ""));
  }
  void Later(std::function<void()> run) override { later.push_back(std::move(run)); }

  Canvas& canvas() override { return canvas_; }
  bool PlayWave(const std::string& file) override {
    log.push_back("wave " + file);
    soundPlaying = answerLater;
    return !answerLater;
  }
  void ShowHelp() override { log.push_back("help"); }
  // Logged as "message <caption>|<kind>|<text>", the kind as its buttons
  // left to right, the default one marked with * where there is a choice,
  // then its icon: "yes no* question".
  std::optional<BoxAnswer> MessageBox(const std::string& text, const std::string& caption,
                                      const BoxKind& kind) override {
    static const char* const kAnswers[] = {"ok", "yes", "no", "cancel"};
    static const char* const kIcons[] = {"", " question", " error"};
    const BoxButtons b = BoxButtonsOf(kind);
    std::string k;
    for (int i = 0; i < b.count; ++i) {
      if (i > 0) k += ' ';
      k += kAnswers[static_cast<int>(b.answers[i])];
      if (b.count > 1 && i == b.defaultIndex) k += '*';
    }
    k += kIcons[static_cast<int>(kind.icon)];
    log.push_back("message " + caption + "|" + k + "|" + text);
    if (onMessage) onMessage();
    if (answerLater) {
      ++boxesOpen;
      return std::nullopt;
    }
    if (answers.empty()) return BoxAnswer::ok;
    const BoxAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowError(const std::string& message) override { log.push_back("error " + message); }
  [[noreturn]] void EndProcess() override {
    log.push_back("exit");
    throw ProcessEnded();
  }

 private:
  RecordingCanvas canvas_;
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_RECORDING_WINDOW_HPP
