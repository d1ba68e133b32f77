// SPDX-License-Identifier: MIT
// The browser window: the midend's Form behind a page. The page (page.js)
// builds the controls as page elements and forwards its events to the
// exported functions below; each change the Form tells is set on its
// element, and the board reaches the page's canvas as the raster's pixels.
// A message box and the stone sound are the page's to end: it shows the box
// or plays the sound and calls back with the button pressed or the sound's
// end, and the play logic goes on from there. Nothing here waits.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device_pixels.hpp"
#include "core/game_state.hpp"
#include "files/cp932_text.hpp"
#include "files/file_names.hpp"
#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "files/whole_file.hpp"
#include "play/file_reports.hpp"
#include "play/form.hpp"
#include "play/front_end.hpp"
#include "play/message_box.hpp"
#include "play/page_layout.hpp"
#include "play/raster.hpp"
#include "play/start_up.hpp"
#include "play/texts.hpp"
#include "web/web_texts.hpp"

// --- the page's side (page.js puts these on globalThis.kuvelaPage)

// clang-format off
EM_JS(void, page_caption, (int control, const char* utf8), {
  kuvelaPage.caption(control, UTF8ToString(utf8));
});
EM_JS(void, page_bounds, (int control, int left, int top, int width, int height, int font), {
  kuvelaPage.bounds(control, left, top, width, height, font);
});
EM_JS(void, page_visible, (int control, int visible), {
  kuvelaPage.visible(control, visible != 0);
});
EM_JS(void, page_timer, (int on), { kuvelaPage.timer(on != 0); });
EM_JS(void, page_checked, (int item, int on), { kuvelaPage.checked(item, on != 0); });
EM_JS(void, page_list_clear, (), { kuvelaPage.listClear(); });
EM_JS(void, page_list_add, (const char* entry), { kuvelaPage.listAdd(UTF8ToString(entry)); });
EM_JS(void, page_list_select, (int selected), { kuvelaPage.listSelect(selected); });
EM_JS(void, page_board, (const std::uint32_t* pixels, int width, int height, int canvasWidth,
                        int canvasHeight, const int* pieces, int pieceCount), {
  kuvelaPage.board(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height,
                   canvasWidth, canvasHeight, HEAP32.slice(pieces >> 2, (pieces >> 2) + 6 * pieceCount));
});
EM_JS(void, page_presented, (), { kuvelaPage.presented(); });
EM_JS(void, page_arranged, (int arrangement, int cell), {
  kuvelaPage.arranged(arrangement, cell);
});
EM_JS(void, page_board_names, (const char* names, int cursorX, int cursorY, const char* black,
                               const char* white, int cell), {
  kuvelaPage.boardNames(UTF8ToString(names).split("\n"), cursorX, cursorY, UTF8ToString(black),
                        UTF8ToString(white), cell);
});
EM_JS(void, page_announce, (const char* text), { kuvelaPage.announce(UTF8ToString(text)); });
EM_JS(void, page_help, (), { kuvelaPage.help(); });
EM_JS(void, page_progress, (const char* bytes, int size), {
  kuvelaPage.progress(HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, page_end, (), { kuvelaPage.end(); });
EM_JS(void, page_box, (const char* text, const char* caption, const char* labels,
                      int a0, int a1, int a2, int count, int defaultIndex, int dismissed), {
  kuvelaPage.box(UTF8ToString(text), UTF8ToString(caption), UTF8ToString(labels).split("\n"),
                 [a0, a1, a2].slice(0, count), defaultIndex, dismissed);
});
EM_JS(int, page_wave, (const char* file, int wait), {
  return kuvelaPage.wave(UTF8ToString(file), wait != 0) ? 1 : 0;
});
// clang-format on

namespace kuvela {
namespace {

std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// A message box's labels as the page shows them, one a line: "&" marks the
// key, as on the desktop.
std::string BoxLabels(const BoxButtons& buttons) {
  std::string labels;
  for (int i = 0; i < buttons.count; ++i) {
    if (i > 0) labels += "\n";
    labels += Utf8(BoxButtonLabel(buttons.answers[i]));
  }
  return labels;
}

class WebWindow : public FrontEnd {
 public:
  WebWindow() : form_(std::make_unique<Form>(*this)) {}

  Form& form() { return *form_; }

  void Start(int width, int height, double scale, bool touch) {
    PlaceControls();
    form_->Create();
    Resize(width, height, scale, touch);
    ReadShownProgress();
    // The window is on screen from its first paint, which loads the files
    // and sets up the first problem: the board the page shows first is the
    // problem's.
    onScreen_ = true;
    form_->Paint();
    AfterEvent();
  }

  // The page's client area: the window is laid out and drawn for the
  // page's arrangement of it, and shown in pieces.
  void Resize(int width, int height, double scale, bool touch) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
    page_ = PageLayoutFor(width_, height_, touch);
    page_arranged(static_cast<int>(page_.arrangement), page_.cell);
    PlaceControls();
    raster_.Resize(page_.windowWidth, page_.windowHeight,
                   scale < 1   ? 1.0
                   : scale > 3 ? 3.0
                               : scale);
    form_->Resized(page_.windowWidth, page_.windowHeight);
  }

  // A press at page pixel (x, y) of the client area, where a piece of the
  // window shows.
  void MouseDown(MouseButton button, int x, int y) {
    const std::optional<PixelPoint> at = WindowPixelAt(page_, x, y);
    if (at) form_->MouseDown(button, at->x, at->y);
  }

  // After every event the page forwards: a change of the progress is saved
  // at once, as the page may be closed at any moment, and the saved bytes go
  // to the page's store when they differ from what it holds. An event that
  // waits for a box or the sound ends with the answer's; the closing of a
  // failed save's report tries no save, which the next event tries again.
  void AfterEvent(bool save = true) {
    if (form_->Waiting()) return;
    GameState& g = form_->gs();
    if (save && g.Started && g.Dirty) {
      if (SaveProgressReporting(g, *form_)) {
        g.Dirty = false;
      } else if (form_->Waiting()) {
        saveReport_ = boxes_.size();
        return;
      }
    }
    std::string bytes;
    if (ReadWholeFile(kProgressFileName, bytes) && bytes != shownProgress_) {
      shownProgress_ = bytes;
      page_progress(bytes.data(), static_cast<int>(bytes.size()));
    }
  }

  void ReadShownProgress() {
    if (!ReadWholeFile(kProgressFileName, shownProgress_)) shownProgress_.clear();
  }

  // --- FrontEnd

  void OnCaption(Control label, const std::string& text) override {
    page_caption(Index(label), Utf8(text).c_str());
  }
  // The View's bounds are the window's; the page has its own (PlaceControls).
  void OnBounds(Control, const ControlBounds&) override {}
  void OnVisible(Control control, bool visible) override { page_visible(Index(control), visible); }
  void OnTimer(bool enabled) override { page_timer(enabled); }
  void OnChecked(MenuItem item, bool checked) override {
    page_checked(item == MenuItem::son ? 0 : 1, checked);
  }
  void OnListClear() override { page_list_clear(); }
  void OnListAppend(const std::string& entry) override { page_list_add(Utf8(entry).c_str()); }
  void OnListSelect(int index) override { page_list_select(index); }
  void OnAnnounce(const std::string& text) override { page_announce(Utf8(text).c_str()); }
  void OnBoardNames(const BoardNames& n) override {
    std::string names;
    for (const std::string& point : n.points) {
      if (!names.empty()) names += "\n";
      names += Utf8(point);
    }
    page_board_names(names.c_str(), n.cursorX, n.cursorY, Utf8(n.black).c_str(),
                     Utf8(n.white).c_str(), n.cell);
  }
  void OnBoard(const PixelBox& dirty, bool now) override {
    page_presented();
    if (onScreen_ && (dirty.right > dirty.left || now)) ShowBoard();
  }
  void Later(std::function<void()> run) override {
    later_.push_back(std::move(run));
    emscripten_async_call(
        [](void* self) {
          auto& later = static_cast<WebWindow*>(self)->later_;
          while (!later.empty()) {
            const std::function<void()> next = std::move(later.front());
            later.pop_front();
            next();
          }
        },
        this, 0);
  }

  Canvas& canvas() override { return raster_; }

  bool PlayWave(const std::string& file) override {
    // Beneath a message box (a reveal's tick while the box is open) the
    // sound starts and the tick goes on: only one wait runs at a time.
    if (!boxes_.empty()) {
      page_wave(Utf8(file).c_str(), 0);
      return true;
    }
    return page_wave(Utf8(file).c_str(), 1) == 0;
  }

  void ShowHelp() override { page_help(); }

  std::optional<BoxAnswer> MessageBox(const std::string& text, const std::string& caption,
                                      const BoxKind& kind) override {
    ShowBox(text, caption, BoxButtonsOf(kind), true);
    return std::nullopt;
  }

  void ShowError(const std::string& message) override {
    ShowBox(message, kAppTitle, BoxButtonsOf(kReportBox), false);
  }

  // The page's answer of the box it opened last; true when it was the
  // report of AfterEvent's save.
  bool BoxAnswered(BoxAnswer answer) {
    if (boxes_.empty()) return false;
    const bool report = boxes_.size() == saveReport_;
    if (report) saveReport_ = 0;
    const bool forForm = boxes_.back();
    boxes_.pop_back();
    if (forForm) form_->BoxAnswered(answer);
    return report;
  }

  [[noreturn]] void EndProcess() override {
    std::fflush(nullptr);
    page_end();
    emscripten_force_exit(0);
    __builtin_unreachable();
  }

 private:
  // The page's dialog, which answers with the button pressed or `dismissed`:
  // always one of those it was given. The error box's answer is the page's
  // alone; the Form's boxes hear theirs.
  void ShowBox(const std::string& text, const std::string& caption, const BoxButtons& b,
               bool forForm) {
    const auto id = [](BoxAnswer a) { return static_cast<int>(a); };
    boxes_.push_back(forForm);
    page_box(Utf8(text).c_str(), Utf8(caption).c_str(), BoxLabels(b).c_str(), id(b.answers[0]),
             id(b.answers[1]), id(b.answers[2]), b.count, b.defaultIndex, id(b.dismissed));
  }

  // The pieces in device pixels: from the image's box to the canvas.
  void ShowBoard() {
    const double s = raster_.scale();
    std::array<int, 6 * 3> pieces{};
    for (int k = 0; k < page_.pieceCount; ++k) {
      const PagePiece& p = page_.pieces[k];
      int* q = &pieces[6 * k];
      q[0] = DeviceEdge(p.from.left, s);
      q[1] = DeviceEdge(p.from.top, s);
      q[2] = DeviceEdge(p.from.right, s) - q[0];
      q[3] = DeviceEdge(p.from.bottom, s) - q[1];
      q[4] = DeviceEdge(p.to.x, s);
      q[5] = DeviceEdge(p.to.y, s);
    }
    page_board(raster_.pixels(), raster_.width(), raster_.height(), DeviceSize(width_, s),
               DeviceSize(height_, s), pieces.data(), page_.pieceCount);
  }

  // The controls where the page's arrangement puts them, in its fonts.
  void PlaceControls() {
    for (int i = 0; i < kControlCount; ++i) {
      const ControlBounds& b = page_.bounds[i];
      page_bounds(i, b.left, b.top, b.width, b.height, page_.fontPixels[i]);
    }
  }

  std::unique_ptr<Form> form_;
  Raster raster_{kInitialClientWidth, kInitialClientHeight, 1};
  int width_ = kInitialClientWidth;
  int height_ = kInitialClientHeight;
  PageLayout page_ = PageLayoutFor(kInitialClientWidth, kInitialClientHeight, false);
  std::vector<bool> boxes_;     // the page's open boxes, the last opened last: the Form's?
  std::size_t saveReport_ = 0;  // where in boxes_ AfterEvent's save report is, from 1
  bool onScreen_ = false;
  std::string shownProgress_;
  std::deque<std::function<void()>> later_;
};

WebWindow* gWindow = nullptr;

// The texts the page builds itself from, as one JSON object (UTF-8).
std::string Quoted(const std::string& utf8) {
  std::string q = "\"";
  for (char ch : utf8) {
    if (ch == '"' || ch == '\\') {
      q += '\\';
      q += ch;
    } else if (ch == '\n') {
      q += "\\n";
    } else {
      q += ch;
    }
  }
  return q + "\"";
}

// The page's texts of its store and of the progress files it loads, by
// the names page.js knows them by.
struct NamedText {
  const char* name;
  const char* cp932;
};
constexpr NamedText kStoreTexts[] = {
    {"saveFailed", webtexts::kSaveFailed},
    {"causeQuota", webtexts::kCauseQuota},
    {"causeNoStore", webtexts::kCauseNoStore},
    {"storeCleared", webtexts::kStoreCleared},
    {"storeUnread", webtexts::kStoreUnread},
    {"unsaved", webtexts::kUnsaved},
    {"endedUnsaved", webtexts::kEndedUnsaved},
    {"loadAfterEnd", webtexts::kLoadAfterEnd},
    {"loadWhileWaiting", webtexts::kLoadWhileWaiting},
    {"loadRefused", webtexts::kLoadRefused},
    {"loadQuestion", webtexts::kLoadQuestion},
    {"loadNotStored", webtexts::kLoadNotStored},
    {"whyEmpty", webtexts::kWhyEmpty},
    {"whyCollection", webtexts::kWhyCollection},
    {"whyNotSound", webtexts::kWhyNotSound},
    {"whyNotMark", webtexts::kWhyNotMark},
    {"whyTooLong", webtexts::kWhyTooLong},
    {"whyShort", webtexts::kWhyShort},
    {"whyTooMany", webtexts::kWhyTooMany},
    {"whyNoCollection", webtexts::kWhyNoCollection},
    {"restored", webtexts::kRestoredFromBackup},
    {"damaged", webtexts::kDamagedQuestion},
    {"afresh", webtexts::kStartAfresh},
};

std::string PageTexts() {
  std::string j = "{\"title\":" + Quoted(Utf8(kAppTitle));
  // Each set's window caption, by the set's name.
  j += ",\"titles\":{";
  for (const BundledSet& set : kBundledSets) {
    if (&set != kBundledSets.data()) j += ",";
    j += Quoted(std::string(set.name)) + ":" + Quoted(Utf8(WindowCaption(set)));
  }
  j += "}";
  j += ",\"alreadyRunning\":" + Quoted(Utf8(texts::kAlreadyRunning));
  j += ",\"openElsewhere\":" + Quoted(Utf8(webtexts::kOpenElsewhere));
  j += ",\"boxCaption\":" + Quoted(Utf8(kMessageCaption));
  j += ",\"ok\":" + Quoted(Utf8(BoxButtonLabel(BoxAnswer::ok)));
  j += ",\"helpMissing\":" + Quoted(Utf8(texts::kHelpMissing));
  j += ",\"font\":" + Quoted(Utf8(texts::kGothicFamily));
  j += ",\"download\":" + Quoted(Utf8(webtexts::kDownloadProgress));
  j += ",\"upload\":" + Quoted(Utf8(webtexts::kLoadProgress));
  j += ",\"badProgress\":" + Quoted(Utf8(webtexts::kProgressFileBad));
  j += ",\"ended\":" + Quoted(Utf8(webtexts::kEnded));
  j += ",\"restart\":" + Quoted(Utf8(webtexts::kRestart));
  j += ",\"set\":" + Quoted(Utf8(webtexts::kSetLabel));
  j += ",\"yes\":" + Quoted(Utf8(BoxButtonLabel(BoxAnswer::yes)));
  j += ",\"no\":" + Quoted(Utf8(BoxButtonLabel(BoxAnswer::no)));
  for (const NamedText& t : kStoreTexts)
    j += std::string(",\"") + t.name + "\":" + Quoted(Utf8(t.cp932));
  j += ",\"boardName\":" + Quoted(Utf8(texts::kBoardName));
  j += ",\"timer\":" + std::to_string(kTimer1Interval);
  j += ",\"width\":" + std::to_string(kInitialClientWidth);
  j += ",\"height\":" + std::to_string(kInitialClientHeight);
  j += ",\"controls\":[";
  for (int i = 0; i < kControlCount; ++i) {
    const Control c = static_cast<Control>(i);
    const char* caption = ButtonCaption(c);
    if (i > 0) j += ",";
    j += "{\"name\":" + Quoted(ControlName(c)) + ",\"kind\":" +
         Quoted(IsLabel(c)     ? "label"
                : IsPicture(c) ? "picture"
                : caption      ? "button"
                               : "list") +
         ",\"caption\":" + Quoted(caption ? Utf8(caption) : "") + "}";
  }
  j += "],\"tabOrder\":[";
  for (std::size_t i = 0; i < std::size(kTabOrder); ++i)
    j += (i > 0 ? "," : "") + std::to_string(Index(kTabOrder[i]));
  j += "],\"firstFocus\":" + std::to_string(Index(kFirstFocus));
  j += ",\"menu\":[";
  bool first = true;
  for (const MenuEntry& e : kMenu) {
    j += std::string(first ? "" : ",") + "{\"name\":" + Quoted(e.name) +
         ",\"text\":" + Quoted(Utf8(e.text)) + ",\"depth\":" + std::to_string(e.depth) +
         ",\"opens\":" + (e.opens ? "true" : "false") +
         ",\"command\":" + std::to_string(static_cast<int>(e.command)) +
         ",\"checkable\":" + (e.checkable ? "true" : "false") + "}";
    first = false;
  }
  j += "]}";
  return j;
}

}  // namespace
}  // namespace kuvela

using kuvela::Control;
using kuvela::Form;
using kuvela::gWindow;
using kuvela::MouseButton;

namespace {
int gCheckedCount = -1;

// One of the page's events, then what follows each (AfterEvent).
template <class Body>
void Event(Body body) {
  if (!gWindow) return;
  body(gWindow->form());
  gWindow->AfterEvent();
}

// The page's control index; -1 is the board, or no control.
std::optional<Control> ControlOrBoard(int index) {
  if (index < 0) return std::nullopt;
  return Control(index);
}
}  // namespace

// Every event below is the game's only once it has started: a page that
// waits for the set's lock shows the page, not the game.

extern "C" {

// The set the page plays (play/start_up): the one its address names, else
// the one played last, else the default.
EMSCRIPTEN_KEEPALIVE const char* kv_choose_set(const char* asked, const char* remembered) {
  return kuvela::ChooseSet(kuvela::FindBundledSet(asked), std::string_view(remembered)).name.data();
}

EMSCRIPTEN_KEEPALIVE const char* kv_texts() {
  static const std::string texts = kuvela::PageTexts();
  return texts.c_str();
}

// Reads the collection in the working folder and the progress file at
// `path` as the game would, without the game: how many of the
// collection's problems it marks solved, or -1 when the game cannot read
// it. kv_problem_count then tells the collection's problems (-1: the
// collection cannot be read). What is wrong with a file the page tells
// itself, from the file's words.
EMSCRIPTEN_KEEPALIVE int kv_check_progress(const char* path) {
  auto gs = std::make_unique<kuvela::GameState>();
  gCheckedCount = -1;
  if (!kuvela::ReadProblemFile(*gs, kuvela::kProblemFileName)) return -1;
  gCheckedCount = gs->ProblemCount;
  if (kuvela::ReadProgressFile(*gs, path).status != kuvela::LoadOk) return -1;
  int solved = 0;
  for (int n = 1; n <= gs->ProblemCount; ++n) solved += gs->Solved[n] ? 1 : 0;
  return solved;
}

EMSCRIPTEN_KEEPALIVE int kv_problem_count() { return gCheckedCount; }

// 1 when the file at `path` reads as a collection of problems: one picked
// where a progress file was meant.
EMSCRIPTEN_KEEPALIVE int kv_is_collection(const char* path) {
  auto gs = std::make_unique<kuvela::GameState>();
  return kuvela::ReadProblemFile(*gs, path) && gs->ProblemCount > 0 ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kv_start(int width, int height, double scale, int touch) {
  gWindow = new kuvela::WebWindow();
  gWindow->Start(width, height, scale, touch != 0);
}

EMSCRIPTEN_KEEPALIVE void kv_resize(int width, int height, double scale, int touch) {
  Event([&](Form&) { gWindow->Resize(width, height, scale, touch != 0); });
}

EMSCRIPTEN_KEEPALIVE void kv_mouse_down(int button, int x, int y) {
  Event([&](Form&) { gWindow->MouseDown(MouseButton(button), x, y); });
}

EMSCRIPTEN_KEEPALIVE void kv_pressed(int control, int button) {
  Event([&](Form& f) { f.Pressed(Control(control), MouseButton(button)); });
}

EMSCRIPTEN_KEEPALIVE void kv_clicked(int control) {
  Event([&](Form& f) { f.Clicked(Control(control)); });
}

EMSCRIPTEN_KEEPALIVE int kv_enter(int focused) {
  bool taken = false;
  Event([&](Form& f) { taken = f.EnterPressed(ControlOrBoard(focused)); });
  return taken ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int kv_tab_target(int focused, int back) {
  if (!gWindow) return -1;
  const std::optional<Control> to = gWindow->form().TabTarget(ControlOrBoard(focused), back != 0);
  return to ? kuvela::Index(*to) : -1;
}

EMSCRIPTEN_KEEPALIVE void kv_board_focus(int focused) {
  Event([&](Form& f) { f.BoardFocusChanged(focused != 0); });
}

// key: a kuvela::BoardKey (0 left, 1 right, 2 up, 3 down, 4 place).
EMSCRIPTEN_KEEPALIVE void kv_board_key(int key) {
  if (key < 0 || key > 4) return;
  Event([&](Form& f) { f.BoardKeyPressed(kuvela::BoardKey(key)); });
}

EMSCRIPTEN_KEEPALIVE void kv_list_clicked(int index) {
  Event([&](Form& f) { f.ListClicked(index); });
}

EMSCRIPTEN_KEEPALIVE void kv_list_key_moved(int index) {
  Event([&](Form& f) { f.ListKeyMoved(index); });
}

EMSCRIPTEN_KEEPALIVE void kv_menu(int command) {
  Event([&](Form& f) { f.MenuChosen(kuvela::MenuCommand(command)); });
}

EMSCRIPTEN_KEEPALIVE void kv_game_menu_opening() {
  Event([](Form& f) { f.GameMenuOpening(); });
}

EMSCRIPTEN_KEEPALIVE void kv_tick() {
  Event([](Form& f) { f.Tick(); });
}

// The box the page opened last was closed with `answer` (a BoxAnswer).
EMSCRIPTEN_KEEPALIVE void kv_box_answered(int answer) {
  if (!gWindow) return;
  const bool report = gWindow->BoxAnswered(kuvela::BoxAnswer(answer));
  gWindow->AfterEvent(!report);
}

// The stone sound the page was asked to play to its end has ended.
EMSCRIPTEN_KEEPALIVE void kv_sound_ended() {
  Event([](Form& f) { f.SoundEnded(); });
}

EMSCRIPTEN_KEEPALIVE void kv_close() {
  Event([](Form& f) { f.CloseRequested(); });
}

}  // extern "C"

int main() { return 0; }
