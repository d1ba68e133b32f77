// SPDX-License-Identifier: MIT
// The behaviour of the main window: its state and its event handlers, written
// against the Window interface only. The Qt window (ui/) turns events into
// calls of these handlers; tests drive them with a recording fake.
//
// Sources: form_draw.cpp (board drawing and layout, resize), form_shell.cpp
// (creation, first paint, quit paths, help), form_attempt.cpp (problem setup,
// black moves, the reveal timer), form_commands.cpp (navigation and the menu
// commands).
#ifndef KUVELA_PLAY_FORM_HPP
#define KUVELA_PLAY_FORM_HPP

#include <memory>
#include <string>

#include "core/cp932_literal.hpp"
#include "core/game_state.hpp"
#include "play/window.hpp"

namespace kuvela {

// Texts of the play logic (CP932).
inline constexpr const char* kPrompt = "黒二手で四三勝ちは？"_cp932;

// The author part of a problem's title line and of its list entry: nothing
// for no author, "作者不明" alone, any other author followed by " 作".
std::string AuthorPart(const std::string& author);

// The two remaining-stones panels beside the board: Black's at the bottom
// holds 4 - MoveCount stones, White's at the top 3 - MoveCount.
enum class Panel { black, white };

class Form {
 public:
  explicit Form(Window& window);

  Window& window() { return w_; }

  GameState& gs() { return *gs_; }
  const GameState& gs() const { return *gs_; }

  // The face slot: the one picture control on show. Refers to Image1 (no
  // picture) until the first problem setup.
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

  // --- drawing (form_draw.cpp)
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

 private:
  Window& w_;
  std::unique_ptr<GameState> gs_;  // large: the collection's boards and texts
};

}  // namespace kuvela

#endif  // KUVELA_PLAY_FORM_HPP
