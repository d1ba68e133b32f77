// SPDX-License-Identifier: MIT
// The Form as the play tests drive it: its handlers and state, which no
// front end reaches, open to a test that pins what one handler does.
#ifndef KUVELA_TESTS_SUPPORT_TEST_FORM_HPP
#define KUVELA_TESTS_SUPPORT_TEST_FORM_HPP

#include <functional>

#include "play/form.hpp"

namespace kuvela::testing {

class TestForm : public Form {
 public:
  using Form::Form;

  // The View of any Form, a front end's too, and `body` run on it as one
  // event.
  static View& ViewOf(Form& form) {
    return (form.*static_cast<View& (Form::*)()>(&TestForm::view))();
  }
  static void RunOn(Form& form, const std::function<void()>& body) { (form.*&TestForm::Run)(body); }

  using Form::Announcement;
  using Form::AnnouncementRevision;
  using Form::BlackMoveHeard;
  using Form::BoardFocused;
  using Form::Button1MouseDown;
  using Form::Button2MouseDown;
  using Form::Button3Click;
  using Form::Button4Click;
  using Form::Button5Click;
  using Form::CursorX;
  using Form::CursorY;
  using Form::DrawBlackStone;
  using Form::DrawBoard;
  using Form::DrawPendingStone;
  using Form::DrawRemainingStones;
  using Form::DrawWhiteStone;
  using Form::EndProcess;
  using Form::EndStoneX;
  using Form::EndStoneY;
  using Form::FormCloseQuery;
  using Form::FormCreate;
  using Form::FormMouseDown;
  using Form::FormPaint;
  using Form::FormResize;
  using Form::gameClick;
  using Form::herupuClick;
  using Form::Image1;
  using Form::InputLocked;
  using Form::ListBox1Click;
  using Form::MessageBox;
  using Form::owariClick;
  using Form::PanelName;
  using Form::PlayBlackMove;
  using Form::PlayStoneSound;
  using Form::PointName;
  using Form::R1Click;
  using Form::RedrawPanel;
  using Form::ResetQuestionAnswered;
  using Form::Run;
  using Form::SaveQuestionAnswered;
  using Form::sentakuClick;
  using Form::SetSoundOn;
  using Form::SetupProblem;
  using Form::ShowInFaceSlot;
  using Form::soffClick;
  using Form::sonClick;
  using Form::Timer1Timer;
  using Form::view;
  using Form::WhiteStoneHeard;
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_TEST_FORM_HPP
