// SPDX-License-Identifier: MIT
// The main window's behaviour, once for every front end: the game, the View
// of every control, the layout, and the event handlers. A front end turns its
// platform's events into the public calls below and applies what the Form
// tells it changed (front_end.hpp); every rule of the window (which press or
// click a control answers, Enter, Tab, what counts as a pick in the list,
// the first paint, when control changes reach the screen) is here.
//
// Sources: form.cpp (events and their rules), form_draw.cpp (board
// drawing), form_shell.cpp (creation, first paint, quit paths, help),
// form_attempt.cpp (problem setup, black moves, the reveal timer),
// form_commands.cpp (navigation and the menu commands).
#ifndef KUVELA_PLAY_FORM_HPP
#define KUVELA_PLAY_FORM_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/attempt.hpp"
#include "core/cp932_literal.hpp"
#include "core/game_state.hpp"
#include "files/progress_file.hpp"
#include "play/front_end.hpp"
#include "play/layout.hpp"
#include "play/message_box.hpp"
#include "play/texts.hpp"
#include "play/view.hpp"

namespace kuvela {

// Texts of the play logic (CP932).
inline constexpr const char* kPrompt = "黒二手で四三勝ちは？"_cp932;

inline constexpr int kTimer1Interval = 600;  // ms

// The author part of a problem's title line and of its list entry: nothing
// for no author, "作者不明" alone, any other author followed by " 作".
std::string AuthorPart(const std::string& author);

// The two remaining-stones panels beside the board: Black's at the bottom
// holds 4 - MoveCount stones, White's at the top 3 - MoveCount.
enum class Panel { black, white };

// The focus walks these with Tab (Shift+Tab backwards), passing over a
// hidden one, and then the board, the last stop before the first again.
inline constexpr Control kTabOrder[] = {Control::Button2, Control::Button1,  Control::Button3,
                                        Control::Button4, Control::ListBox1, Control::Button5};

// The keys the board answers while it holds the focus: the arrows move its
// cursor, Space and Enter place a stone at it.
enum class BoardKey { left, right, up, down, place };
// A platform's key code of a board key, and the board key of a code in a
// front end's table of them.
struct BoardKeyCode {
  int code;
  BoardKey key;
};
template <std::size_t N>
constexpr std::optional<BoardKey> BoardKeyFor(int code, const BoardKeyCode (&table)[N]) {
  for (const BoardKeyCode& k : table)
    if (k.code == code) return k.key;
  return std::nullopt;
}
// The control that has the focus when the window opens.
inline constexpr Control kFirstFocus = Control::Button2;

// What the play logic does once a box it opened has been answered: nothing
// more, end the process, or act on the quit button's save question or the
// reset question.
enum class AfterBox { nothing, end, saveQuestion, resetQuestion };
// And once the stone sound has ended: the rest of Black's move (the stone's
// judgement and the reveal), or of White's reply in the reveal.
enum class AfterSound { blackMove, whiteStone };

class Form {
 public:
  explicit Form(FrontEnd& frontEnd);

  // The game, read by a front end for its save policy and its first paint.
  GameState& gs() { return *gs_; }
  const GameState& gs() const { return *gs_; }
  const Layout& layout() const { return layout_; }

  // --- events, as a front end forwards them
  void Create();
  void Resized(int clientWidth, int clientHeight);
  // A paint of the client area: the first one loads the files and sets up
  // the first problem; every one draws the board. A paint that arrives
  // while the first paint's load report is open draws nothing. Inside the
  // platform's paint event (`inPaintEvent`) no box opens and no widget
  // changes, since either would ask for another paint: the first paint then
  // runs after the event (FrontEnd::Later), once however many paints ask
  // for it, and so do the changes and the error box of a later paint.
  void Paint(bool inPaintEvent = false);
  // A mouse button pressed on the board's surface (a picture lets the press
  // through to the surface beneath).
  void MouseDown(MouseButton button, int x, int y);
  // A mouse button pressed on a control: previous and next answer it.
  void Pressed(Control control, MouseButton button);
  // A control's click, by the mouse or by Space: retry, quit and hint
  // answer it.
  void Clicked(Control control);
  // Enter on the focused control (none: nullopt); true when the window
  // takes the key. It clicks retry, quit and hint; previous and next take it
  // and do nothing.
  bool EnterPressed(std::optional<Control> focused);
  // Where Tab (back: Shift+Tab) moves the focus from `focused`. No control,
  // in and out, is the board: a front end gives the board the focus when
  // the answer is nullopt, and asks with nullopt when the board or nothing
  // has it.
  std::optional<Control> TabTarget(std::optional<Control> focused, bool back) const;
  // The board took the keyboard focus (true) or lost it; its cursor and the
  // focus mark show only while it has it.
  void BoardFocusChanged(bool focused);
  // A key pressed while the board has the focus; true when the board takes
  // it (every BoardKey).
  bool BoardKeyPressed(BoardKey key);
  // The mouse released over the problem list: `index` is the entry under
  // it, or -1. The user moved the list's selection with the keyboard to
  // `index`. Selection made by the program is no pick and is not reported.
  void ListClicked(int index);
  void ListKeyMoved(int index);
  void MenuChosen(MenuCommand command);
  void GameMenuOpening();
  void Tick();
  // The close box, the system's close, a logout or shutdown, a termination
  // signal.
  void CloseRequested();
  // The front end made its widgets anew (for a screen of another scale):
  // the next batch tells it everything again, changed or not.
  void TellAllAgain();

  // --- answers to a request a front end answers later (front_end.hpp)
  // The button the box opened last was closed with.
  void BoxAnswered(BoxAnswer answer);
  // The stone sound has ended.
  void SoundEnded();
  // A box or the sound is waiting for its answer. Meanwhile the window is
  // as a desktop's is beneath its modal box or while its sound plays:
  // beneath a box the reveal's tick, a paint and a resize run and any other
  // input is dropped; while the sound plays every event waits and runs after
  // it, in order, a tick at most once.
  bool Waiting() const;

 protected:
  // The handlers and the state below are the play logic's own; the play
  // tests reach them through a Form of their own (tests/support).

  // Runs `body` as one event: a std::exception escaping it goes to the
  // standard error box and the program goes on; what changed reaches the
  // front end when the outermost event ends.
  void Run(const std::function<void()>& body);
  View& view() { return view_; }
  const View& view() const { return view_; }

  // --- the board's keyboard cursor: a grid point, 1 to 15 each way. It
  // starts at the centre with every problem and goes where Black's last
  // stone went, by the mouse or the keys.
  bool BoardFocused() const { return boardFocused_; }
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  // What a screen reader says of a grid point and of a panel (CP932): the
  // point's column, row and what the board shows there ("8列7行 黒"), the
  // stones a side has left ("黒 残り4個").
  std::string PointName(int x, int y) const;
  std::string PanelName(Panel panel) const;
  // The latest text told to a screen reader (FrontEnd::OnAnnounce), and a
  // count that goes up with every one.
  const std::string& Announcement() const { return announcement_; }
  std::uint64_t AnnouncementRevision() const { return announcementRevision_; }

  // --- the face slot: the one picture control on show. Refers to Image1
  // (no picture) until the first problem setup.
  Control Image1 = Control::Image1;

  // A black stone that ended the attempt without entering Board (a five or a
  // forbidden move): DrawBoard draws it so that a repaint keeps showing the
  // stone the user played. (0, 0) when there is none; SetupProblem clears it.
  int EndStoneX = 0;
  int EndStoneY = 0;

  // Hide the picture the face slot designates, let the slot designate
  // `picture`, make it visible.
  void ShowInFaceSlot(Control picture);

  // --- creation, first paint, quit, help (form_shell.cpp)
  void FormCreate();
  void FormPaint();
  void owariClick();
  void Button4Click();
  void FormCloseQuery();
  void herupuClick();

  // --- drawing (form_draw.cpp): a function of the layout and the state
  void FormResize();
  void DrawBoard();
  void DrawBlackStone(int x, int y);
  void DrawWhiteStone(int x, int y);
  void DrawPendingStone(int x, int y);
  // The stones `panel` still holds, filling it from its right end, so that
  // a stone spent disappears at the left end.
  void DrawRemainingStones(Panel panel);
  // The panel's background with the attributes set as the stone routines
  // set them, then its stones.
  void RedrawPanel(Panel panel);

  // --- one attempt (form_attempt.cpp)
  void SetupProblem();
  void FormMouseDown(MouseButton button, int X, int Y);
  void PlayBlackMove(int X, int Y);
  void Timer1Timer();
  // What follows the stone sound of Black's move (the stone `r` judged) and
  // of White's reply.
  void BlackMoveHeard(const StoneResult& r);
  void WhiteStoneHeard();

  // --- navigation and commands (form_commands.cpp)
  void Button1MouseDown(MouseButton button);
  void Button2MouseDown(MouseButton button);
  void Button3Click();
  void Button5Click();
  void sentakuClick();
  void ListBox1Click();
  void gameClick();
  void sonClick();
  void soffClick();
  void R1Click();
  // What follows the answer of the save question and the reset question.
  void SaveQuestionAnswered(BoxAnswer answer);
  void ResetQuestionAnswered(BoxAnswer answer);

  // The two locks that keep commands away from a running attempt: the
  // reveal timer runs, or the problem list is open.
  bool InputLocked() const;

  // --- the front end's services, with the window on screen first. The
  // sound (when the menu has it on) and a box are requests: `then` runs once
  // the sound has ended or the box has been answered, at once when the front
  // end answers as it returns, else with its answer.
  void PlayStoneSound(AfterSound then);
  void MessageBox(const std::string& text, const std::string& caption, const BoxKind& kind,
                  AfterBox then = AfterBox::nothing);
  [[noreturn]] void EndProcess();
  // The sound menu: ON checked and OFF not, or the reverse.
  void SetSoundOn(bool on);

  // The file routines' reports set the sound menu and open their boxes.
  friend void LoadProblemsReporting(GameState& gs, Form& form);
  friend bool SaveProgressReporting(const GameState& gs, Form& form);
  friend void SaveProgressOrEnd(const GameState& gs, Form& form, MarksBeyond beyond);

 private:
  // What the front end was told last, to tell it only what changed.
  struct Told {
    bool all = false;  // nothing yet, or everything to be told again
    std::array<std::string, kLabelCount> captions;
    std::array<bool, kControlCount> visible{};
    std::array<ControlBounds, kControlCount> bounds{};
    bool timer = false;
    std::array<bool, 2> checked{};
    std::uint64_t listRevision = 0;
    int selected = -1;
    std::uint64_t announcement = 0;
    BoardNames names;
  };

  // The board image's box that changed (the box round everything drawn
  // since the last batch) takes in `box`.
  void Drew(const PixelBox& box);
  // The window as the front end shows it, brought in line with the View:
  // what changed told, then the board image; the image on screen at once
  // when `now`, before a box or the sound.
  void Present(bool now);
  void PresentNow() { Present(true); }
  // Tells the front end what differs from what it was told (only finds it
  // out when `tell` is false); true when anything differs.
  bool TellChanges(bool tell);
  BoardNames NamesNow() const;
  void StepProblem(MouseButton button, int step);
  void GoOn(AfterBox then, BoxAnswer answer);
  void GoOn(AfterSound then);
  // True when the event `again` may not run now (Waiting): it is dropped,
  // or kept to run after the sound when `again` is set.
  bool HeldBack(std::function<void()> again, bool runsBeneathBox, bool tick = false);
  void RunHeldEvents();

  struct HeldEvent {
    std::function<void()> run;
    bool tick = false;
  };

  FrontEnd& fe_;
  std::unique_ptr<GameState> gs_;  // large: the collection's boards and texts
  View view_;
  Told told_;
  PixelBox drawn_;  // empty: nothing drawn since the last batch
  Layout layout_;   // no grid (cell 0) until the first resize
  int clientWidth_ = kInitialClientWidth;
  int clientHeight_ = kInitialClientHeight;
  int depth_ = 0;  // events under way, nested
  bool firstPaintQueued_ = false;
  bool inPaintEvent_ = false;
  bool presentQueued_ = false;
  bool boardFocused_ = false;
  int cursorX_ = 8;
  int cursorY_ = 8;
  // The cursor changed during a reveal: the board is drawn again when the
  // reveal ends, since a drawing from Board now would show White's answer
  // before its time.
  bool cursorRedrawDue_ = false;
  void CursorChanged();
  // The board with the cursor drawn again once a reveal has ended, when it
  // moved during the reveal.
  void DrawCursorAfterReveal();
  void Announce(const std::string& text);
  std::string announcement_;
  std::uint64_t announcementRevision_ = 0;
  void DrawCursor();
  bool inFirstPaint_ = false;
  // The boxes a front end answers later, the last opened last; the sound
  // that will end later, and Black's stone whose judgement waits for it.
  std::vector<AfterBox> boxes_;
  std::optional<AfterSound> sound_;
  StoneResult heard_;
  std::deque<HeldEvent> held_;
};

}  // namespace kuvela

#endif  // KUVELA_PLAY_FORM_HPP
