// SPDX-License-Identifier: MIT
#include "ui/app_style.hpp"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>

namespace kuvela {

namespace {

// A style's standard icon, asked of the style when it is first used.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(QStyle* style, QStyle::StandardPixmap pixmap)
      : style_(style), pixmap_(pixmap) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // Not null without asking: asking would decode it. The base styles have
  // an arrow for both.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("KuvelaDeferredIcon"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (!made_) {
      made_ = true;
      if (style_) icon_ = style_->standardIcon(pixmap_);
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap pixmap_;
  bool made_ = false;
  QIcon icon_;
};

}  // namespace

AppStyle::AppStyle(QStyle* base) : QProxyStyle(base) {}

QIcon AppStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                             const QWidget* widget) const {
  if (pixmap == SP_ToolBarHorizontalExtensionButton || pixmap == SP_ToolBarVerticalExtensionButton)
    return QIcon(new DeferredIconEngine(baseStyle(), pixmap));
  return QProxyStyle::standardIcon(pixmap, option, widget);
}

void InstallAppStyle() {
  // A new instance of the style Qt chose (its -style option and
  // QT_STYLE_OVERRIDE included): the proxy owns its base, and setStyle
  // deletes the style it replaces.
  if (QStyle* base = QStyleFactory::create(QApplication::style()->name()))
    QApplication::setStyle(new AppStyle(base));
}

}  // namespace kuvela
