// SPDX-License-Identifier: MIT
#include "ui/tform1.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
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
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "sound/wave_player.hpp"
#include "ui/png_icon.hpp"
#include "ui/text.hpp"
#include "ui/ui_texts.hpp"

namespace kuvela {

namespace {

constexpr int Index(Control c) { return static_cast<int>(c); }

// The three fields of the message box flags, and the icons besides
// MB_ICONQUESTION that a box may ask for (the values the flags have on
// Windows).
constexpr unsigned kButtonsField = 0x00F;
constexpr unsigned kIconField = 0x0F0;
constexpr unsigned kDefaultButtonField = 0xF00;
constexpr unsigned kIconError = 0x10;
constexpr unsigned kIconWarning = 0x30;
constexpr unsigned kIconInformation = 0x40;

// The box's icon for the icon field of its flags; none for another value.
QMessageBox::Icon IconOf(unsigned flags) {
  static constexpr std::pair<unsigned, QMessageBox::Icon> kIcons[] = {
      {kIconError, QMessageBox::Critical},
      {MB_ICONQUESTION, QMessageBox::Question},
      {kIconWarning, QMessageBox::Warning},
      {kIconInformation, QMessageBox::Information},
  };
  for (const auto& [field, icon] : kIcons)
    if ((flags & kIconField) == field) return icon;
  return QMessageBox::NoIcon;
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
  // Decoded when first shown: the start-up shows none of the pictures. Read
  // as the bitmaps they are, without the format probe that loads every
  // image-format plugin.
  void paintEvent(QPaintEvent*) override {
    if (!file_.isEmpty()) {
      QImageReader reader(ProgramFile(file_), "bmp");
      reader.setAutoDetectImageFormat(false);
      pixmap_ = QPixmap::fromImage(reader.read());
      file_.clear();
    }
    if (pixmap_.isNull()) return;
    QPainter p(this);
    p.drawPixmap(rect(), pixmap_);
  }

 private:
  QString file_;  // until decoded
  QPixmap pixmap_;
};

// Previous and next: they answer the press of any mouse button and nothing
// else (no click, so Enter or Space on the focused button does nothing).
class PressButton : public QPushButton {
 public:
  PressButton(const QString& text, QWidget* parent, std::function<void(MouseButton)> onPress)
      : QPushButton(text, parent), onPress_(std::move(onPress)) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    MouseButton b;
    if (ToMouseButton(e->button(), b)) onPress_(b);
    QPushButton::mousePressEvent(e);
  }

 private:
  std::function<void(MouseButton)> onPress_;
};

// Retry, quit and hint: a click, by mouse or keyboard; Enter on the focused
// button clicks it as Space does (a plain QPushButton outside a dialog
// ignores Enter).
class ClickButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        e->modifiers() == Qt::NoModifier) {
      click();
      return;
    }
    QPushButton::keyPressEvent(e);
  }
};

// The problem list: the user picks an entry with the mouse or moves the
// selection with the keyboard; selecting from code is not a pick.
class PickList : public QListWidget {
 public:
  PickList(QWidget* parent, std::function<void()> onPick)
      : QListWidget(parent), onPick_(std::move(onPick)) {
    connect(this, &QListWidget::itemClicked, this, [this] { onPick_(); });
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    if (currentRow() != before && currentRow() >= 0) onPick_();
  }

 private:
  std::function<void()> onPick_;
};

}  // namespace

// The window's own surface, the client area below the menu bar.
class Surface : public QWidget {
 public:
  explicit Surface(TForm1& form) : QWidget(&form), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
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
    form_.SurfaceMousePress(b, p.x(), p.y());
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
// installed for the desktop. Without the set, the program's own picture.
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
  if (icon.isNull()) icon = PngIcon({ProgramFile("icon.png")});
  return icon;
}

}  // namespace

// "ＭＳ Ｐゴシック" is asked for only where it is installed: a family the font
// database lacks costs a fontconfig alias search on every font of the window.
// Elsewhere IPA P Gothic is named directly (the metrics of the texts are the
// same either way); with neither installed, fontconfig's fallback chooses.
namespace {

const QStringList& GothicFamilies() {
  static const QStringList families = [] {
    const QString ms = FromCp932(texts::kGothicFamily);
    const QString ipa = QStringLiteral("IPAPGothic");
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(ms) || installed.contains(QStringLiteral("MS PGothic")) ||
        !installed.contains(ipa))
      return QStringList{ms, ipa};
    return QStringList{ipa};
  }();
  return families;
}

}  // namespace

QFont GothicFont(int pixels) {
  QFont font;
  font.setFamilies(GothicFamilies());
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
  setCentralWidget(surface_);
  BuildControls();
  BuildMenu();
  BindTimer();

  image_ = QImage(553, 333, QImage::Format_RGB32);
  image_.fill(Qt::white);
  Run([](Form& f) { f.FormCreate(); });

  move(102, 76);
  resize(553, 333 + menuBar()->sizeHint().height());
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  std::array<QWidget*, kControlCount> created{};
  auto label = [this, &created](Control c, const char* name, int pixels) {
    auto* l = new InertLabel(QString::fromLatin1(name), surface_);
    l->setObjectName(name);
    l->setFont(GothicFont(pixels));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    created[Index(c)] = l;
  };
  label(Control::Label1, "Label1", 13);
  label(Control::Label2, "Label2", 13);
  label(Control::Label3, "Label3", 12);

  auto* b1 = new PressButton(FromCp932(texts::kButtonPrevious), surface_, [this](MouseButton b) {
    Run([b](Form& f) { f.Button1MouseDown(b); });
  });
  auto* b2 = new PressButton(FromCp932(texts::kButtonNext), surface_, [this](MouseButton b) {
    Run([b](Form& f) { f.Button2MouseDown(b); });
  });
  auto* b3 = new ClickButton(FromCp932(texts::kButtonRetry), surface_);
  auto* b4 = new ClickButton(FromCp932(texts::kButtonQuit), surface_);
  auto* b5 = new ClickButton(FromCp932(texts::kButtonHint), surface_);
  connect(b3, &QPushButton::clicked, this, [this] { Run([](Form& f) { f.Button3Click(); }); });
  connect(b4, &QPushButton::clicked, this, [this] { Run([](Form& f) { f.Button4Click(); }); });
  connect(b5, &QPushButton::clicked, this, [this] { Run([](Form& f) { f.Button5Click(); }); });
  const std::pair<QPushButton*, Control> buttons[] = {{b1, Control::Button1},
                                                      {b2, Control::Button2},
                                                      {b3, Control::Button3},
                                                      {b4, Control::Button4},
                                                      {b5, Control::Button5}};
  static const char* const kButtonNames[] = {"Button1", "Button2", "Button3", "Button4", "Button5"};
  for (int i = 0; i < 5; ++i) {
    buttons[i].first->setObjectName(kButtonNames[i]);
    buttons[i].first->setAutoDefault(false);
    created[Index(buttons[i].second)] = buttons[i].first;
  }

  static const char* const kPictures[] = {"", "wait_a.bmp", "wait_b.bmp", "failure.bmp",
                                          "success.bmp"};
  static const char* const kImageNames[] = {"Image1", "Image2", "Image3", "Image4", "Image5"};
  for (int i = 0; i < 5; ++i) {
    auto* pic = new Picture(surface_, QString::fromLatin1(kPictures[i]));
    pic->setObjectName(kImageNames[i]);
    created[Index(Control::Image1) + i] = pic;
  }

  for (const ControlDesign& d : kControlDesign) {
    if (d.control == Control::ListBox1) {
      layout_.AttachLater(
          d.control, [this] { return MakeList(); }, d.bounds, d.visible);
    } else {
      layout_.Attach(d.control, created[Index(d.control)], d.bounds, d.visible);
    }
  }
  layout_.Sync();

  // Tab order 0..5: Button2, Button1, Button3, Button4, ListBox1, Button5;
  // the list takes its place when it is made.
  setTabOrder(b2, b1);
  setTabOrder(b1, b3);
  setTabOrder(b3, b4);
  setTabOrder(b4, b5);
  b2->setFocus();
}

// The problem list is made when the play logic first fills or shows it:
// the start-up never shows it, and it is the costliest widget of the window.
// It takes the place in the tab order and in the stacking (beneath the
// pictures) that it would have had from the start.
QWidget* TForm1::MakeList() {
  auto* list = new PickList(surface_, [this] { Run([](Form& f) { f.ListBox1Click(); }); });
  list->setObjectName("ListBox1");
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSortingEnabled(false);
  list->stackUnder(layout_.widget(Control::Image1));
  setTabOrder(layout_.widget(Control::Button4), list);
  setTabOrder(list, layout_.widget(Control::Button5));
  list_ = list;
  return list;
}

QListWidget* TForm1::List() { return static_cast<QListWidget*>(layout_.Made(Control::ListBox1)); }

void TForm1::BuildMenu() {
  QMenuBar* bar = menuBar();
  gameMenu_ = bar->addMenu(FromCp932(texts::kMenuGame));
  connect(gameMenu_, &QMenu::aboutToShow, this, [this] { Run([](Form& f) { f.gameClick(); }); });
  actions_["game"] = gameMenu_->menuAction();

  auto command = [this](QMenu* menu, const char* name, const char* text, void (Form::*handler)()) {
    QAction* a = menu->addAction(FromCp932(text));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this,
            [this, handler] { Run([handler](Form& f) { (f.*handler)(); }); });
    actions_[name] = a;
    return a;
  };
  command(gameMenu_, "sentaku", texts::kMenuSelect, &Form::sentakuClick);
  QMenu* oto = gameMenu_->addMenu(FromCp932(texts::kMenuSound));
  actions_["oto"] = oto->menuAction();
  // The check marks change only through the handlers: Qt's own toggle on a
  // trigger is taken back before the handler runs.
  auto checkItem = [this, oto](const char* name, const char* text, MenuItem item,
                               void (Form::*handler)()) {
    QAction* a = oto->addAction(FromCp932(text));
    a->setObjectName(name);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, a, item, handler] {
      a->setChecked(checked_[item]);
      Run([handler](Form& f) { (f.*handler)(); });
    });
    actions_[name] = a;
  };
  checkItem("son", texts::kMenuSoundOn, MenuItem::son, &Form::sonClick);
  checkItem("soff", texts::kMenuSoundOff, MenuItem::soff, &Form::soffClick);
  SetChecked(MenuItem::son, true);
  SetChecked(MenuItem::soff, false);
  command(gameMenu_, "R1", texts::kMenuReset, &Form::R1Click);
  command(gameMenu_, "owari", texts::kMenuQuit, &Form::owariClick);

  QAction* herupu = bar->addAction(FromCp932(texts::kMenuHelp));
  herupu->setObjectName("herupu");
  connect(herupu, &QAction::triggered, this, [this] { Run([](Form& f) { f.herupuClick(); }); });
  actions_["herupu"] = herupu;
}

void TForm1::BindTimer() {
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(600);
  connect(timer1_, &QTimer::timeout, this, [this] { Run([](Form& f) { f.Timer1Timer(); }); });
}

void TForm1::Run(const std::function<void(Form&)>& handler) {
  Guarded(false, [&] { handler(*form_); });
  if (layout_.Held()) return;
  layout_.Sync();
  if (canvas_.TakeDrawn()) {
    showOnly_ = true;
    surface_->update();
  }
}

void TForm1::Guarded(bool inPaint, const std::function<void()>& body) {
  ControlLayout::Hold hold(layout_);
  try {
    body();
  } catch (const std::exception& e) {
    const QString message = FromCp932(e.what());
    if (inPaint) {
      QTimer::singleShot(0, this, [this, message] { ShowError(message); });
    } else {
      ShowError(message);
    }
  }
}

void TForm1::ShowError(const QString& message) {
  ControlLayout::Release release(layout_);
  QMessageBox::critical(this, FromCp932(kAppTitle), message);
}

void TForm1::ShowNow() {
  layout_.Sync();
  canvas_.TakeDrawn();
  if (!surface_->isVisible()) return;
  showOnly_ = true;
  surface_->repaint();
}

void TForm1::SurfacePaint(const QRegion& region) {
  ++paintCount_;
  if (showOnly_) {
    showOnly_ = false;
    return;
  }
  if (form_->gs().Started == 0) {
    // The first paint's loading, setup and report run outside the paint
    // event: a modal box must not open inside it.
    if (!firstPaintQueued_) {
      firstPaintQueued_ = true;
      QTimer::singleShot(0, this, [this] {
        Run([](Form& f) { f.FormPaint(); });
        // After an exception Started is still 0: the next paint tries again.
        firstPaintQueued_ = false;
      });
    }
    return;
  }
  // A paint draws inside its region only. Qt paints the surface beneath a
  // child that repaints itself (a button taking the focus frame when the
  // first click activates the window): drawn everywhere, such a paint would
  // put White's reply in white and White's panel one stone short into the
  // image before the reveal's first tick shows the whole image.
  canvas_.ClipTo(region);
  Guarded(true, [this] { form_->DrawBoard(); });
  canvas_.ClearClip();
  canvas_.TakeDrawn();
  // Hiding and showing the labels inside DrawBoard nets out to nothing on a
  // plain repaint; a real change reaches the widgets after this paint, so
  // the paint never asks for itself.
  if (!layout_.Held() && !syncQueued_ && !layout_.InSync()) {
    syncQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      syncQueued_ = false;
      layout_.Sync();
    });
  }
}

void TForm1::SurfaceResized() {
  image_ = QImage(surface_->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image_.fill(Qt::white);
  Run([](Form& f) { f.FormResize(); });
  // The paint that follows the resize draws again and shows the image.
  showOnly_ = false;
}

void TForm1::SurfaceMousePress(MouseButton button, int x, int y) {
  Run([=](Form& f) { f.FormMouseDown(button, x, y); });
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->ignore();
  Run([](Form& f) { f.FormCloseQuery(); });
}

// --- kuvela::Window

void TForm1::SetCaption(Control label, const std::string& text) {
  if (auto* l = dynamic_cast<QLabel*>(layout_.widget(label))) l->setText(FromCp932(text));
  layout_.SyncUnlessHeld();
}

void TForm1::SetVisible(Control control, bool visible) { layout_.SetVisible(control, visible); }

bool TForm1::IsVisible(Control control) const { return layout_.IsVisible(control); }

void TForm1::SetBounds(Control control, int left, int top, int width, int height) {
  layout_.SetBounds(control, {left, top, width, height});
}

void TForm1::SetTimerEnabled(bool enabled) {
  if (!enabled) {
    timer1_->stop();
  } else if (!timer1_->isActive()) {
    timer1_->start();
  }
}

bool TForm1::TimerEnabled() const { return timer1_->isActive(); }

bool TForm1::IsChecked(MenuItem item) const {
  auto it = checked_.find(item);
  return it != checked_.end() && it->second;
}

void TForm1::SetChecked(MenuItem item, bool checked) {
  checked_[item] = checked;
  actions_.at(item == MenuItem::son ? "son" : "soff")->setChecked(checked);
}

void TForm1::ListClear() {
  if (list_) list_->clear();
}

void TForm1::ListAppend(const std::string& entry) {
  auto* item = new QListWidgetItem(FromCp932(entry));
  QListWidget* list = List();
  item->setSizeHint(QSize(list->fontMetrics().horizontalAdvance(item->text()) + 4, 12));
  list->addItem(item);
}

void TForm1::ListSetSelected(int index) { List()->setCurrentRow(index); }

int TForm1::ListSelected() const { return list_ ? list_->currentRow() : -1; }

int TForm1::ClientWidth() const { return surface_->width(); }
int TForm1::ClientHeight() const { return surface_->height(); }

void TForm1::PlayWave(const std::string& file) {
  // The stone just drawn must be on screen while the sound plays.
  ShowNow();
  PlayWaveSync(file);
}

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
  help_->show();
  help_->raise();
  help_->activateWindow();
}

int TForm1::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  ShowNow();
  QMessageBox box(this);
  box.setWindowTitle(FromCp932(caption));
  box.setText(FromCp932(text));
  box.setIcon(IconOf(flags));
  QList<QMessageBox::StandardButton> order;
  switch (flags & kButtonsField) {
    case MB_YESNOCANCEL:
      order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
      break;
    case MB_YESNO:
      order = {QMessageBox::Yes, QMessageBox::No};
      break;
    default:
      order = {QMessageBox::Ok};
      break;
  }
  QMessageBox::StandardButtons set;
  for (auto b : order) set |= b;
  box.setStandardButtons(set);
  const std::pair<QMessageBox::StandardButton, const char*> labels[] = {
      {QMessageBox::Ok, texts::kBoxOk},
      {QMessageBox::Yes, texts::kBoxYes},
      {QMessageBox::No, texts::kBoxNo},
      {QMessageBox::Cancel, texts::kBoxCancel}};
  for (const auto& [button, label] : labels) {
    if (QAbstractButton* b = box.button(button)) b->setText(FromCp932(label));
  }
  const qsizetype def = (flags & kDefaultButtonField) == MB_DEFBUTTON2 && order.size() > 1 ? 1 : 0;
  box.setDefaultButton(order[def]);

  int answer = 0;
  {
    ControlLayout::Release release(layout_);
    answer = box.exec();
  }
  switch (answer) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    case QMessageBox::Cancel:
      return IDCANCEL;
    case QMessageBox::Ok:
      return IDOK;
    default:
      return order.size() == 1 ? IDOK : IDCANCEL;
  }
}

void TForm1::EndProcess() {
  std::fflush(nullptr);
  std::exit(0);
}

// --- for tests

QWidget* TForm1::surface() const { return surface_; }
QWidget* TForm1::widget(Control control) { return layout_.Made(control); }

QAction* TForm1::menuAction(const char* name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

}  // namespace kuvela
