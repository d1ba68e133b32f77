// SPDX-License-Identifier: MIT
#include "ui/tform1.hpp"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "sound/wave_player.hpp"
#include "ui/device_pixels.hpp"
#include "ui/png_icon.hpp"
#include "ui/text.hpp"

namespace kuvela {

namespace {

// The icons of BoxIcon's values, in order.
constexpr QMessageBox::Icon kBoxIcons[] = {QMessageBox::NoIcon, QMessageBox::Question,
                                           QMessageBox::Critical};

// The error box of an exception, its text plain as every box's is.
void ShowErrorBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, FromCp932(kAppTitle), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool ToMouseButton(Qt::MouseButton qt, MouseButton& out) {
  switch (qt) {
    case Qt::LeftButton:
      out = MouseButton::mbLeft;
      return true;
    case Qt::RightButton:
      out = MouseButton::mbRight;
      return true;
    case Qt::MiddleButton:
      out = MouseButton::mbMiddle;
      return true;
    default:
      return false;
  }
}

// A label as the board sees it: it keeps the mouse presses that land on it,
// so they never reach the board beneath.
class InertLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

// A picture control: the bitmap stretched to the control. Disabled and
// transparent for the mouse, so a press on it reaches the board like a press
// beside it. Painted by hand because a disabled QLabel greys its pixmap.
class Picture : public QWidget {
 public:
  Picture(QWidget* parent, const QString& file) : QWidget(parent), file_(file) {
    setEnabled(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  // Decoded when first shown, and again when the window reaches a screen of
  // another ratio: the start-up shows none of the pictures. The bitmap drawn
  // for the ratio's scale (wait_a@2x.bmp at 2), so the character shows the
  // device's own detail; the 1x bitmap where that one is missing. Read as
  // the bitmaps they are, without the format probe that loads every
  // image-format plugin.
  void paintEvent(QPaintEvent*) override {
    if (file_.isEmpty()) return;
    const double ratio = devicePixelRatioF();
    const int scale = PictureScaleFor(ratio);
    if (scale != shownScale_) {
      shownScale_ = scale;
      QString path = ProgramFile(PictureFileFor(file_, scale));
      int read = scale;
      if (!QFileInfo::exists(path)) {
        path = ProgramFile(file_);
        read = 1;
      }
      QImageReader reader(path, "bmp");
      reader.setAutoDetectImageFormat(false);
      pixmap_ = QPixmap::fromImage(reader.read());
      pixmap_.setDevicePixelRatio(read);
    }
    if (pixmap_.isNull()) return;
    QPainter p(this);
    // Stretched by whole device pixels where the ratio is whole, as the 1x
    // picture always was; drawn down smoothly from the next scale up where
    // it is not, since nearest pixels would drop lines of the drawing.
    p.setRenderHint(QPainter::SmoothPixmapTransform, !WholeRatio(ratio));
    p.drawPixmap(rect(), pixmap_);
  }

 private:
  QString file_;        // none for a picture that shows nothing
  int shownScale_ = 0;  // the scale pixmap_ was read for; 0 before the first paint
  QPixmap pixmap_;
};

// A push button that tells the Form of its presses, clicks and Enter; the
// Form decides which of them the button answers.
class Button : public QPushButton {
 public:
  Button(const QString& text, QWidget* parent, Form& form, Control control)
      : QPushButton(text, parent), form_(form), control_(control) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { form_.Clicked(control_); });
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    MouseButton b;
    if (ToMouseButton(e->button(), b)) form_.Pressed(control_, b);
    QPushButton::mousePressEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        e->modifiers() == Qt::NoModifier && form_.EnterPressed(control_))
      return;
    QPushButton::keyPressEvent(e);
  }

 private:
  Form& form_;
  Control control_;
};

// The problem list: tells the Form of a click on an entry and of a
// selection the keyboard moved.
class PickList : public QListWidget {
 public:
  PickList(QWidget* parent, Form& form) : QListWidget(parent), form_(form) {
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { form_.ListClicked(row(item)); });
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    if (currentRow() != before) form_.ListKeyMoved(currentRow());
  }

 private:
  Form& form_;
};

}  // namespace

// The window's own surface, the client area below the menu bar.
class Surface : public QWidget {
 public:
  explicit Surface(TForm1& form) : QWidget(&form), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The board is a stop of the Tab order; a mouse press leaves the focus
    // where it was.
    setFocusPolicy(Qt::TabFocus);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    form_.SurfacePaint(e->region());
    QPainter p(this);
    p.drawImage(0, 0, form_.boardImage());
  }
  void resizeEvent(QResizeEvent*) override { form_.SurfaceResized(); }
  void mousePressEvent(QMouseEvent* e) override {
    MouseButton b;
    if (!ToMouseButton(e->button(), b)) return;
    const QPoint p = e->position().toPoint();
    form_.form().MouseDown(b, p.x(), p.y());
  }
  void focusInEvent(QFocusEvent*) override { form_.form().BoardFocusChanged(true); }
  void focusOutEvent(QFocusEvent*) override { form_.form().BoardFocusChanged(false); }
  void keyPressEvent(QKeyEvent* e) override {
    static constexpr BoardKeyCode kKeys[] = {
        {Qt::Key_Left, BoardKey::left},   {Qt::Key_Right, BoardKey::right},
        {Qt::Key_Up, BoardKey::up},       {Qt::Key_Down, BoardKey::down},
        {Qt::Key_Space, BoardKey::place}, {Qt::Key_Return, BoardKey::place},
        {Qt::Key_Enter, BoardKey::place}};
    std::optional<BoardKey> key;
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier)
      key = BoardKeyFor(e->key(), kKeys);
    if (key && form_.form().BoardKeyPressed(*key)) return;
    QWidget::keyPressEvent(e);
  }

 private:
  TForm1& form_;
};

QString ProgramFile(const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath();
  const QString beside = dir + "/" + name;
  if (QFileInfo::exists(beside)) return beside;
  const QString shared = QDir::cleanPath(dir + "/" KUVELA_BIN_TO_DATA "/" + name);
  if (QFileInfo::exists(shared)) return shared;
  return beside;
}

namespace {

// The icon set of the menu entry, so that the window, the dock and the menu
// show one picture: beside the program in a build tree, or where it is
// installed for the desktop. Without the set, the program's own picture at
// 1x, 2x and 3x.
QIcon AppIcon() {
  const QString dir = QCoreApplication::applicationDirPath();
  QStringList files;
  for (const char* size : {"16x16", "22x22", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
    const QString file = QStringLiteral(KUVELA_APP_ID ".png");
    for (const QString& path :
         {dir + "/icons/" + size + "/" + file,
          QDir::cleanPath(dir + "/" KUVELA_BIN_TO_ICONS "/" + size + "/apps/" + file)}) {
      if (QFileInfo::exists(path)) {
        files << path;
        break;
      }
    }
  }
  QIcon icon = PngIcon(files);
  if (icon.isNull()) {
    files.clear();
    for (const char* file : {"icon.png", "icon@2x.bmp", "icon@3x.bmp"})
      if (QFileInfo::exists(ProgramFile(file))) files << ProgramFile(file);
    icon = PngIcon(files);
  }
  return icon;
}

// Where the help window goes for a game window at `game` (frames): right
// of it where the screen has room, else left of it; where neither side has,
// at the screen's roomier edge and below the game's menu bar (`menuBottom`,
// the bar's lower left corner), which stays in reach.
QPoint HelpSpot(const QRect& game, const QSize& help, const QRect& screen, QPoint menuBottom) {
  if (screen.isEmpty()) return game.topRight() + QPoint(1, 0);
  const int bottom = std::max(screen.top(), screen.bottom() + 1 - help.height());
  int y = std::clamp(game.top(), screen.top(), bottom);
  int x;
  if (game.right() + 1 + help.width() <= screen.right() + 1) {
    x = game.right() + 1;
  } else if (game.left() - help.width() >= screen.left()) {
    x = game.left() - help.width();
  } else {
    const bool right = screen.right() - game.right() >= game.left() - screen.left();
    x = right ? std::max(screen.left(), screen.right() + 1 - help.width()) : screen.left();
    y = std::clamp(menuBottom.y(), screen.top(), bottom);
  }
  return {x, y};
}

}  // namespace

QFont GothicFont(int pixels) {
  // A family the font database lacks costs a fontconfig alias search on
  // every font of the window, so only an installed face is named.
  static const QString face = FromCp932(GothicFace(
      [](const std::string& f) { return QFontDatabase::families().contains(FromCp932(f)); }));
  QFont font;
  font.setFamilies({face});
  font.setPixelSize(pixels);
  return font;
}

TForm1::TForm1() : form_(std::make_unique<Form>(*this)) {
  setObjectName("Form1");
  setWindowTitle(FromCp932(kAppTitle));
  setFont(GothicFont(12));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  setWindowIcon(AppIcon());

  surface_ = new Surface(*this);
  surface_->setObjectName("Board");
  setCentralWidget(surface_);
  BuildControls();
  BuildMenu();
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(kTimer1Interval);
  connect(timer1_, &QTimer::timeout, this, [this] { form_->Tick(); });

  WrapImage();
  form_->Create();

  move(kInitialLeft, kInitialTop);
  resize(kInitialClientWidth, kInitialClientHeight + menuBar()->sizeHint().height());
  KeepOnScreen();
}

// The first place is in layout pixels: on a screen of ratio 2 the window is
// twice as large and the place twice as far in, so a screen of 1280 device
// pixels no longer holds (102, 76) and 553 pixels of client beside it. The
// window keeps its size and is moved in, frame and all, to the screen's
// available area, where desktop panels leave room.
void TForm1::KeepOnScreen() {
  const QScreen* screen = QGuiApplication::screenAt(pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect frame = frameGeometry();
  const QPoint inside = PlaceInside(frame, screen->availableGeometry());
  if (inside != frame.topLeft()) move(inside);
  placed_ = size();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  static const char* const kPictures[] = {"", "wait_a.bmp", "wait_b.bmp", "failure.bmp",
                                          "success.bmp"};
  for (int i = 0; i < kControlCount; ++i) {
    const Control c = static_cast<Control>(i);
    QWidget* w = nullptr;
    if (IsLabel(c)) {
      auto* l = new InertLabel(QString::fromLatin1(ControlName(c)), surface_);
      l->setFont(GothicFont(c == Control::Label3 ? 12 : 13));
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      l->setAutoFillBackground(true);
      QPalette p = l->palette();
      p.setColor(QPalette::Window, Qt::white);
      l->setPalette(p);
      w = l;
    } else if (IsPicture(c)) {
      w = new Picture(surface_, QString::fromLatin1(kPictures[i - Index(Control::Image1)]));
    } else if (const char* caption = ButtonCaption(c)) {
      w = new Button(FromCp932(caption), surface_, *form_, c);
    } else {
      continue;  // the list, made when first needed
    }
    w->setObjectName(ControlName(c));
    w->hide();
    widgets_[i] = w;
  }
  for (std::size_t i = 0; i + 1 < std::size(kTabOrder); ++i)
    if (widgets_[Index(kTabOrder[i])] && widgets_[Index(kTabOrder[i + 1])])
      setTabOrder(widgets_[Index(kTabOrder[i])], widgets_[Index(kTabOrder[i + 1])]);
}

// The problem list is made when it is first filled or shown: the start-up
// never shows it, and it is the costliest widget of the window. It takes the
// place in the tab order and in the stacking (beneath the pictures) that it
// would have had from the start.
QListWidget* TForm1::List() {
  if (!widgets_[Index(Control::ListBox1)]) {
    auto* list = new PickList(surface_, *form_);
    list->setObjectName("ListBox1");
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->stackUnder(widgets_[Index(Control::Image1)]);
    const ControlBounds& b = form_->layout().bounds[Index(Control::ListBox1)];
    list->setGeometry(b.left, b.top, std::max(b.width, 0), std::max(b.height, 0));
    list->hide();
    widgets_[Index(Control::ListBox1)] = list;
    for (std::size_t i = 0; i + 1 < std::size(kTabOrder); ++i)
      setTabOrder(widgets_[Index(kTabOrder[i])], widgets_[Index(kTabOrder[i + 1])]);
  }
  return static_cast<QListWidget*>(widgets_[Index(Control::ListBox1)]);
}

void TForm1::BuildMenu() {
  QMenu* menus[3] = {};
  for (const MenuEntry& e : kMenu) {
    QMenu* parent = e.depth > 0 ? menus[e.depth - 1] : nullptr;
    const QString text = FromCp932(e.text);
    QAction* a = nullptr;
    if (e.opens) {
      menus[e.depth] = parent ? parent->addMenu(text) : menuBar()->addMenu(text);
      a = menus[e.depth]->menuAction();
    } else {
      a = parent ? parent->addAction(text) : menuBar()->addAction(text);
      a->setCheckable(e.checkable);
      connect(a, &QAction::triggered, this, [this, a, cmd = e.command] {
        // The check marks are the play logic's alone: Qt's own toggle is
        // taken back before the command runs.
        if (a->isCheckable()) a->setChecked(!a->isChecked());
        form_->MenuChosen(cmd);
      });
    }
    a->setObjectName(e.name);
    actions_[e.name] = a;
  }
  gameMenu_ = menus[0];
  connect(gameMenu_, &QMenu::aboutToShow, this, [this] { form_->GameMenuOpening(); });
}

void TForm1::OnCaption(Control label, const std::string& text) {
  QWidget* w = widgets_[Index(label)];
  static_cast<QLabel*>(w)->setText(FromCp932(text));
  // A reader is told of the title's and the note's new texts; the
  // character's line is told with what happened (OnAnnounce).
  if (label != Control::Label2) {
    QAccessibleEvent named(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
  }
}

void TForm1::OnBounds(Control control, const ControlBounds& b) {
  QWidget* w = widgets_[Index(control)];
  if (!w) return;  // the list, placed as it is made
  const int width = b.width == kAutoWidth ? w->sizeHint().width() : b.width;
  w->setGeometry(b.left, b.top, std::max(width, 0), std::max(b.height, 0));
}

void TForm1::OnVisible(Control control, bool visible) {
  if (!widgets_[Index(control)] && !visible) return;
  widget(control)->setVisible(visible);
}

void TForm1::OnTimer(bool enabled) { enabled ? timer1_->start() : timer1_->stop(); }

void TForm1::OnChecked(MenuItem item, bool checked) {
  actions_.at(item == MenuItem::son ? "son" : "soff")->setChecked(checked);
}

void TForm1::OnListClear() { List()->clear(); }

void TForm1::OnListAppend(const std::string& entry) {
  QListWidget* list = List();
  auto* item = new QListWidgetItem(FromCp932(entry));
  item->setSizeHint(QSize(list->fontMetrics().horizontalAdvance(item->text()) + 4, 12));
  list->addItem(item);
}

void TForm1::OnListSelect(int index) { List()->setCurrentRow(index); }

void TForm1::OnFocus(Control control) { widgets_[Index(control)]->setFocus(); }

// The prompt, White's answer with its point and the verdict: the
// character's line is named by the latest, and a reader hears each as it
// comes, the same text again included.
void TForm1::OnAnnounce(const std::string& text) {
  QWidget* line = widgets_[Index(Control::Label2)];
  line->setAccessibleName(FromCp932(text));
  QAccessibleEvent told(line, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&told);
}

// The board as a reader hears it: the point under the cursor, then what
// the board is and the stones each side has left. Setting a text that
// differs tells the reader.
void TForm1::OnBoardNames(const BoardNames& names) {
  const QString name = FromCp932(names.AtCursor());
  const QString description =
      FromCp932(std::string(texts::kBoardName) + " " + names.black + " " + names.white);
  if (surface_->accessibleName() != name) surface_->setAccessibleName(name);
  if (surface_->accessibleDescription() != description)
    surface_->setAccessibleDescription(description);
}

void TForm1::OnBoard(const PixelBox& dirty, bool now) {
  if (now) {
    if (!surface_->isVisible()) return;
    showOnly_ = true;
    surface_->repaint();
  } else if (dirty.right > dirty.left && dirty.bottom > dirty.top) {
    showOnly_ = true;
    surface_->update(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
  }
}

void TForm1::Later(std::function<void()> run) { QTimer::singleShot(0, this, std::move(run)); }

void TForm1::SurfacePaint(const QRegion& region) {
  ++paintCount_;
  FollowRatio();
  if (showOnly_) {
    showOnly_ = false;
    return;
  }
  // A paint draws inside its region only. Qt paints the surface beneath a
  // child that repaints itself (a button taking the focus frame when the
  // first click activates the window): drawn everywhere, such a paint would
  // put White's reply in white and White's panel one stone short into the
  // image before the reveal's first tick shows the whole image.
  std::vector<Raster::ClipRect> clip;
  for (const QRect& r : region) clip.push_back(DeviceClip(r, raster_));
  raster_.ClipTo(std::move(clip));
  form_->Paint(true);
  raster_.ClearClip();
}

void TForm1::SurfaceResized() {
  MakeRaster();
  form_->Resized(surface_->width(), surface_->height());
  // The paint that follows the resize draws again and shows the image.
  showOnly_ = false;
}

void TForm1::MakeRaster() {
  const QSize size = surface_->size().expandedTo(QSize(1, 1));
  raster_.Resize(size.width(), size.height(), RasterScaleFor(surface_->devicePixelRatioF()));
  WrapImage();
}

// A window moved to a screen of another ratio draws its board again at the
// new one: the image is made anew, white, and the whole surface painted.
void TForm1::FollowRatio() {
  if (RasterScaleFor(surface_->devicePixelRatioF()) == raster_.scale()) return;
  MakeRaster();
  showOnly_ = false;
  surface_->update();
}

// The image is the raster's device pixels; its ratio tells Qt to put them
// on screen one for one.
void TForm1::WrapImage() {
  image_ = QImage(reinterpret_cast<const uchar*>(raster_.pixels()), raster_.width(),
                  raster_.height(), raster_.width() * 4, QImage::Format_RGB32);
  image_.setDevicePixelRatio(raster_.scale());
}

// Tab and Shift+Tab walk the game's order, the board last.
bool TForm1::focusNextPrevChild(bool next) {
  std::optional<Control> focused;
  QWidget* now = QApplication::focusWidget();
  for (int i = 0; i < kControlCount; ++i)
    if (widgets_[i] && widgets_[i] == now) focused = static_cast<Control>(i);
  const std::optional<Control> to = form_->TabTarget(focused, !next);
  QWidget* target = to ? widgets_[Index(*to)] : surface_;
  if (!target) return false;
  target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool TForm1::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
      FollowRatio();
      break;
    case QEvent::Show:
      // The frame a window manager puts round the window is known only once
      // it is on screen; the window moves in again if the frame spills over,
      // unless it has been resized meanwhile.
      if (!shownOnce_) {
        shownOnce_ = true;
        QTimer::singleShot(0, this, [this] {
          if (size() == placed_) KeepOnScreen();
        });
      }
      break;
    default:
      break;
  }
  return QMainWindow::event(e);
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->ignore();
  form_->CloseRequested();
}

void TForm1::PlayWaveToEnd(const std::string& file) { PlayWaveSync(file); }

void TForm1::ShowHelp() {
  if (!help_) {
    help_ = new QTextBrowser(this);
    help_->setWindowFlag(Qt::Window);
    help_->setObjectName("HelpViewer");
    help_->resize(640, 480);
  }
  const QString path = ProgramFile(QString::fromLatin1(kHelpFileName));
  if (QFileInfo::exists(path)) {
    help_->setSource(QUrl::fromLocalFile(path));
    help_->reload();
  } else {
    help_->setHtml("<p>" + FromCp932(texts::kHelpMissing).toHtmlEscaped() + "</p><p>" +
                   path.toHtmlEscaped() + "</p>");
  }
  const QString title = help_->documentTitle();
  help_->setWindowTitle(title.isEmpty() ? FromCp932(texts::kHelpTitle) : title);
  help_->verticalScrollBar()->setValue(0);
  if (!help_->isVisible()) {
    // Beside the game, not over it: a window of its own is otherwise
    // centred on its parent, over the menu bar the player reached it from.
    const QScreen* screen = this->screen();
    help_->move(HelpSpot(frameGeometry(), help_->frameGeometry().size(),
                         screen ? screen->availableGeometry() : QRect(),
                         menuBar()->mapToGlobal(QPoint(0, menuBar()->height()))));
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

std::optional<BoxAnswer> TForm1::MessageBox(const std::string& text, const std::string& caption,
                                            const BoxKind& kind) {
  QMessageBox box(this);
  // A text may hold a file's path or a set's name: shown as it is, never
  // read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(FromCp932(caption));
  box.setText(FromCp932(text));
  box.setIcon(kBoxIcons[static_cast<int>(kind.icon)]);
  static const std::map<BoxAnswer, QMessageBox::StandardButton> kButtons = {
      {BoxAnswer::ok, QMessageBox::Ok},
      {BoxAnswer::yes, QMessageBox::Yes},
      {BoxAnswer::no, QMessageBox::No},
      {BoxAnswer::cancel, QMessageBox::Cancel}};
  const BoxButtons buttons = BoxButtonsOf(kind);
  for (int i = 0; i < buttons.count; ++i) {
    QPushButton* b = box.addButton(kButtons.at(buttons.answers[i]));
    b->setText(FromCp932(BoxButtonLabel(buttons.answers[i])));
    if (i == buttons.defaultIndex) box.setDefaultButton(b);
  }
  const int pressed = box.exec();
  for (const auto& [answer, button] : kButtons)
    if (pressed == button) return answer;
  return buttons.dismissed;
}

void TForm1::ShowError(const std::string& message) { ShowErrorBox(this, FromCp932(message)); }

// --- for tests

QWidget* TForm1::surface() const { return surface_; }

QWidget* TForm1::widget(Control control) {
  if (control == Control::ListBox1) List();
  return widgets_[Index(control)];
}

QAction* TForm1::menuAction(const char* name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

bool TForm1::TimerEnabled() const { return timer1_->isActive(); }

int TForm1::ClientWidth() const { return surface_->width(); }
int TForm1::ClientHeight() const { return surface_->height(); }

}  // namespace kuvela
