// SPDX-License-Identifier: MIT
// The main window: the Qt side of kuvela::Window, holding the one Form.
// Events become calls of the Form's handlers; window operations become
// widget calls. The board is drawn on a backing image the size of the client
// area, which the window puts on screen.
#ifndef KUVELA_UI_TFORM1_HPP
#define KUVELA_UI_TFORM1_HPP

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "play/form.hpp"
#include "play/window.hpp"
#include "ui/control_layout.hpp"
#include "ui/qt_canvas.hpp"

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace kuvela {

class Surface;

inline constexpr const char* kAppTitle = "KuvelaVer3.1";
inline constexpr const char* kHelpFileName = "Kuvela31.html";

// A file the program brings along: beside the program (its real location,
// symbolic links resolved), or in the installed data folder, found from
// there by the path the build worked out. The path beside the program when
// neither exists.
QString ProgramFile(const QString& name);

// The control table's window font or a label's: "ＭＳ Ｐゴシック" where it
// exists, else IPA P Gothic, at `pixels` pixels.
QFont GothicFont(int pixels);

class TForm1 : public QMainWindow, public Window {
 public:
  TForm1();
  ~TForm1() override;

  Form& form() { return *form_; }

  // Runs a handler of the Form. A std::exception escaping it is shown in the
  // standard error box and the program goes on. Visibility and bounds set by
  // the handler reach the widgets as their net effect when the outermost
  // handler returns.
  void Run(const std::function<void(Form&)>& handler);

  // --- kuvela::Window
  void SetCaption(Control label, const std::string& text) override;
  void SetVisible(Control control, bool visible) override;
  bool IsVisible(Control control) const override;
  void SetBounds(Control control, int left, int top, int width, int height) override;
  void SetTimerEnabled(bool enabled) override;
  bool TimerEnabled() const override;
  bool IsChecked(MenuItem item) const override;
  void SetChecked(MenuItem item, bool checked) override;
  void ListClear() override;
  void ListAppend(const std::string& entry) override;
  void ListSetSelected(int index) override;
  int ListSelected() const override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  Canvas& canvas() override { return canvas_; }
  void PlayWave(const std::string& file) override;
  void ShowHelp() override;
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  [[noreturn]] void EndProcess() override;

  // --- for tests and the start-up code
  QWidget* surface() const;
  QWidget* widget(Control control);             // made now if it was not yet
  QAction* menuAction(const char* name) const;  // "game", "sentaku", ... "herupu"
  QMenu* gameMenu() const { return gameMenu_; }
  QTextBrowser* helpViewer() const { return help_; }
  const QImage& boardImage() const { return image_; }
  int paintCount() const { return paintCount_; }

  // Called by the client area.
  void SurfacePaint(const QRegion& region);
  void SurfaceResized();
  void SurfaceMousePress(MouseButton button, int x, int y);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  QWidget* MakeList();
  QListWidget* List();  // made now if it was not yet
  void BuildMenu();
  void BindTimer();
  // The one way handlers and paints run: with the widgets held back, and a
  // std::exception that escapes `body` shown in the standard error box
  // while the program goes on; after the paint event when `inPaint`, since a
  // modal box must not open inside it.
  void Guarded(bool inPaint, const std::function<void()>& body);
  void ShowError(const QString& message);
  // Puts the board image on screen now, before a blocking call.
  void ShowNow();

  std::unique_ptr<Form> form_;
  QImage image_;
  QtCanvas canvas_{image_};
  Surface* surface_ = nullptr;
  ControlLayout layout_;
  QListWidget* list_ = nullptr;  // until the list is made
  QTimer* timer1_ = nullptr;
  QMenu* gameMenu_ = nullptr;
  std::map<std::string, QAction*> actions_;
  std::map<MenuItem, bool> checked_;
  QTextBrowser* help_ = nullptr;
  bool syncQueued_ = false;
  bool firstPaintQueued_ = false;
  bool showOnly_ = false;  // the next paint only shows the image
  int paintCount_ = 0;
};

}  // namespace kuvela

#endif  // KUVELA_UI_TFORM1_HPP
