// SPDX-License-Identifier: MIT
// The main window on Qt: it forwards the widgets' events to the one Form and
// sets on its widgets what the Form tells it changed. The board is drawn on a backing image the
// size of the client area, which the window puts on screen.
#ifndef KUVELA_UI_TFORM1_HPP
#define KUVELA_UI_TFORM1_HPP

#include <QImage>
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "play/desktop_front_end.hpp"
#include "play/form.hpp"
#include "play/raster.hpp"

class QAction;
class QListWidget;
class QMenu;
class QTextBrowser;
class QTimer;

namespace kuvela {

class Surface;

// A file the program brings along: beside the program (its real location,
// symbolic links resolved), or in the installed data folder, found from
// there by the path the build worked out. The path beside the program when
// neither exists.
QString ProgramFile(const QString& name);

// The window's Japanese Gothic (GothicFace) at `pixels` pixels.
QFont GothicFont(int pixels);

class TForm1 : public QMainWindow, public DesktopFrontEnd {
 public:
  TForm1();
  ~TForm1() override;

  Form& form() { return *form_; }

  // --- kuvela::FrontEnd: each change set on its widget
  void OnCaption(Control label, const std::string& text) override;
  void OnBounds(Control control, const ControlBounds& bounds) override;
  void OnVisible(Control control, bool visible) override;
  void OnTimer(bool enabled) override;
  void OnChecked(MenuItem item, bool checked) override;
  void OnListClear() override;
  void OnListAppend(const std::string& entry) override;
  void OnListSelect(int index) override;
  void OnFocus(Control control) override;
  void OnAnnounce(const std::string& text) override;
  void OnBoardNames(const BoardNames& names) override;
  void OnBoard(const PixelBox& dirty, bool now) override;
  Canvas& canvas() override { return raster_; }
  void Later(std::function<void()> run) override;
  void ShowHelp() override;
  std::optional<BoxAnswer> MessageBox(const std::string& text, const std::string& caption,
                                      const BoxKind& kind) override;
  void ShowError(const std::string& message) override;

  // --- for tests and the start-up code
  QWidget* surface() const;
  QWidget* widget(Control control);             // made now if it was not yet
  QAction* menuAction(const char* name) const;  // "game", "sentaku", ... "herupu"
  QMenu* gameMenu() const { return gameMenu_; }
  QTextBrowser* helpViewer() const { return help_; }
  const QImage& boardImage() const { return image_; }
  int paintCount() const { return paintCount_; }
  bool TimerEnabled() const;
  int ClientWidth() const;
  int ClientHeight() const;

  // Called by the client area.
  void SurfacePaint(const QRegion& region);
  void SurfaceResized();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void PlayWaveToEnd(const std::string& file) override;
  void BuildControls();
  void BuildMenu();
  QListWidget* List();  // made now if it was not yet
  // image_ on the raster's pixels, after the raster is made or resized.
  void WrapImage();
  // The raster at the client area's size and the screen's ratio.
  void MakeRaster();
  void FollowRatio();
  // Moves the window wholly onto the available area of its screen.
  void KeepOnScreen();

  std::unique_ptr<Form> form_;
  // The board image, and the same pixels as Qt sees them.
  Raster raster_{kInitialClientWidth, kInitialClientHeight};
  QImage image_;
  Surface* surface_ = nullptr;
  std::array<QWidget*, kControlCount> widgets_{};
  QTimer* timer1_ = nullptr;
  QMenu* gameMenu_ = nullptr;
  std::map<std::string, QAction*> actions_;
  QTextBrowser* help_ = nullptr;
  bool showOnly_ = false;  // the next paint only shows the image
  int paintCount_ = 0;
  QSize placed_;  // the size KeepOnScreen placed
  bool shownOnce_ = false;
};

}  // namespace kuvela

#endif  // KUVELA_UI_TFORM1_HPP
