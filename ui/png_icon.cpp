// SPDX-License-Identifier: MIT
#include "ui/png_icon.hpp"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <vector>

namespace kuvela {

namespace {

// Read as the format the name ends with, a bitmap for ".bmp" and PNG for any
// other, whatever the first bytes say: no format probe.
const char* FormatOf(const QString& file) {
  return file.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "bmp" : "png";
}

QImage ReadPng(const QString& file) {
  QImageReader reader(file, FormatOf(file));
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

// Asks the reader for the dimensions without decoding the pixels; the size is invalid when the
// file can't be read, and PngIcon drops such a file.
QSize PngSize(const QString& file) {
  QImageReader reader(file, FormatOf(file));
  reader.setAutoDetectImageFormat(false);
  return reader.size();
}

class PngIconEngine : public QIconEngine {
 public:
  struct Entry {
    QString file;
    QSize size;
  };

  explicit PngIconEngine(std::vector<Entry> entries) : entries_(std::move(entries)) {
    // Best relies on this ascending order by area: its first match is then the smallest that
    // covers, and the last entry the largest. With 16x16, 32x32 and 48x48, a request for 24x24
    // gets the 32x32 file and one for 64x64 the 48x48.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      return a.size.width() * a.size.height() < b.size.width() * b.size.height();
    });
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const Entry* e = Best(size);
    if (!e) return {};
    // A file is shrunk to fit but never enlarged: 48x48 asked for at 40x20 gives 20x20, and asked
    // for at 64x64 stays 48x48.
    QSize actual = e->size;
    if (actual.width() > size.width() || actual.height() > size.height())
      actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const Entry* e = Best(size);
    if (!e) return {};
    QImage image = ReadPng(e->file);
    // The same rule as in actualSize, so the pixmap has the size announced there. An image that
    // failed to read has width and height 0, skips the scaling and ends as a null pixmap.
    if (image.width() > size.width() || image.height() > size.height())
      image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pm = QPixmap::fromImage(std::move(image));
    // Only a QApplication has a widget style to draw the disabled or selected look; under a plain
    // QGuiApplication the cast gives null and the normal picture is returned.
    if (mode != QIcon::Normal && !pm.isNull() && qobject_cast<QApplication*>(qApp)) {
      QStyleOption option(0);
      option.palette = QGuiApplication::palette();
      pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
    }
    return pm;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // The rectangle is in layout pixels, so 16x16 on a device of ratio 2 asks for a 32x32 pixmap
    // and draws it into the 16x16 rectangle at full detail.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const Entry& e : entries_) sizes << e.size;
    return sizes;
  }

  bool isNull() override { return entries_.empty(); }
  QString key() const override { return QStringLiteral("KuvelaPngIcon"); }
  // A copy costs only file names and sizes, as no pixels are held.
  QIconEngine* clone() const override { return new PngIconEngine(*this); }

 private:
  // The smallest file that covers `size`, else the largest.
  const Entry* Best(const QSize& size) const {
    if (entries_.empty()) return nullptr;
    for (const Entry& e : entries_)
      if (e.size.width() >= size.width() && e.size.height() >= size.height()) return &e;
    return &entries_.back();
  }

  std::vector<Entry> entries_;
};

}  // namespace

QIcon PngIcon(const QStringList& files) {
  std::vector<PngIconEngine::Entry> entries;
  for (const QString& file : files) {
    const QSize size = PngSize(file);
    if (size.isValid() && !size.isEmpty()) entries.push_back({file, size});
  }
  if (entries.empty()) return {};
  // The QIcon takes ownership of the engine.
  return QIcon(new PngIconEngine(std::move(entries)));
}

}  // namespace kuvela
