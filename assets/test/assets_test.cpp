// SPDX-License-Identifier: MIT
// The committed assets as the program meets them: pictures and icons loaded
// by Qt, the stone sound by libsndfile, the help by Qt's rich-text reader;
// and the generators still reproduce every committed byte.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <QTextDocument>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kAssets = std::string(KUVELA_SOURCE_DIR) + "/assets";

std::vector<char> Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Picture {
  const char* name;
  int size;
};
constexpr Picture kPictures[] = {
    {"wait_a", 100}, {"wait_b", 100}, {"failure", 100}, {"success", 100}, {"icon", 32}};

// The pictures at 1x, 2x and 3x, as name.bmp, name@2x.bmp and name@3x.bmp.
constexpr int kScales[] = {1, 2, 3};
std::string PictureFile(const char* name, int scale) {
  return std::string(name) + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".bmp";
}

QImage LoadPicture(const std::string& file) {
  QImage img(QString::fromStdString(kAssets + "/pictures/" + file));
  return img.convertToFormat(QImage::Format_RGB32);
}

TEST(Pictures, AreSixteenColourBitmapsDrawnInTheFourColoursOnWhite) {
  const QSet<QRgb> allowed = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 0),
                              qRgb(0, 128, 0)};
  for (const Picture& p : kPictures)
    for (int scale : kScales) {
      const std::string file = PictureFile(p.name, scale);
      SCOPED_TRACE(file);
      const std::vector<char> raw = Bytes(kAssets + "/pictures/" + file);
      ASSERT_GT(raw.size(), 54u);
      EXPECT_EQ(raw[0], 'B');
      EXPECT_EQ(raw[1], 'M');
      EXPECT_EQ(raw[28], 4) << "bits per pixel";
      EXPECT_EQ(raw[30], 0) << "compression";

      const QImage img = LoadPicture(file);
      ASSERT_FALSE(img.isNull());
      EXPECT_EQ(img.width(), p.size * scale);
      EXPECT_EQ(img.height(), p.size * scale);
      QSet<QRgb> used;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) used.insert(img.pixel(x, y) | 0xFF000000u);
      EXPECT_EQ(used, allowed) << "every picture uses exactly black, white, yellow and green";
      EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255)) << "the background is white";
    }
}

TEST(Pictures, WaitingPosesAreMirrorImagesAndThePosesDiffer) {
  for (int scale : kScales) {
    SCOPED_TRACE(scale);
    const QImage a = LoadPicture(PictureFile("wait_a", scale));
    EXPECT_EQ(LoadPicture(PictureFile("wait_b", scale)), a.mirrored(true, false));
    EXPECT_NE(LoadPicture(PictureFile("failure", scale)), a);
    EXPECT_NE(LoadPicture(PictureFile("success", scale)), a);
  }
}

// Each scale is drawn from the shapes at its own pixels: at 2x and 3x the
// edges take finer steps than the 1x picture enlarged could, while the
// picture as a whole stays the same (few pixels differ from the enlarged one).
TEST(Pictures, AtTwoAndThreeTimesShowMoreDetailThanTheOneTimesPictureEnlarged) {
  for (const Picture& p : kPictures) {
    const QImage one = LoadPicture(PictureFile(p.name, 1));
    for (int scale : {2, 3}) {
      SCOPED_TRACE(PictureFile(p.name, scale));
      const QImage img = LoadPicture(PictureFile(p.name, scale));
      ASSERT_EQ(img.size(), one.size() * scale);
      int finer = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (img.pixel(x, y) != one.pixel(x / scale, y / scale)) ++finer;
      const int pixels = img.width() * img.height();
      EXPECT_GT(finer, pixels / 100);
      EXPECT_LT(finer, pixels / 4);
    }
  }
}

TEST(Pictures, IconPngShowsTheSamePixelsAsTheIconBitmap) {
  EXPECT_EQ(LoadPicture("icon.png"), LoadPicture("icon.bmp"));
}

// The Windows icon: the sizes Windows picks from (16 to 48 pixels as 32-bit
// bitmaps with their alpha, 256 as PNG), each in full colour on a
// transparent ground, as the icon file's directory gives them and as Qt's
// reader decodes them.
TEST(Pictures, WindowsIconHoldsEverySizeInFullColourWithTransparency) {
  const std::vector<char> raw = Bytes(kAssets + "/pictures/icon.ico");
  ASSERT_GT(raw.size(), 6u + 5 * 16);
  const auto u8 = [&raw](std::size_t at) { return static_cast<unsigned char>(raw[at]); };
  const auto u16 = [&](std::size_t at) { return u8(at) | u8(at + 1) << 8; };
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
  };
  EXPECT_EQ(u16(2), 1) << "an icon";
  ASSERT_EQ(u16(4), 5) << "images";
  const int sizes[] = {16, 24, 32, 48, 256};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(std::to_string(sizes[i]) + " px");
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    EXPECT_EQ(u8(entry), sizes[i] & 0xFF) << "width (0 for 256)";
    EXPECT_EQ(u8(entry + 1), sizes[i] & 0xFF) << "height";
    EXPECT_EQ(u8(entry + 2), 0) << "no palette";
    EXPECT_EQ(u16(entry + 6), 32) << "bits per pixel";
    const std::uint32_t offset = u32(entry + 12);
    ASSERT_LT(offset + 40, raw.size());
    if (sizes[i] == 256) {
      EXPECT_EQ(std::string(&raw[offset + 1], 3), "PNG");
    } else {
      EXPECT_EQ(u32(offset), 40u) << "a bitmap header";
      EXPECT_EQ(u16(offset + 14), 32) << "the bitmap's bits per pixel";
    }
  }
  QImageReader reader(QString::fromStdString(kAssets + "/pictures/icon.ico"));
  ASSERT_EQ(reader.imageCount(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(std::to_string(sizes[i]) + " px, as read");
    ASSERT_TRUE(reader.jumpToImage(i));
    const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.width(), sizes[i]);
    ASSERT_EQ(img.height(), sizes[i]);
    QSet<QRgb> colours;
    int clear = 0, opaque = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        clear += qAlpha(p) == 0;
        opaque += qAlpha(p) == 255;
        if (qAlpha(p) == 255) colours.insert(p);
      }
    const int all = img.width() * img.height();
    EXPECT_GT(clear, all / 20) << "a transparent ground";
    EXPECT_GT(opaque, all / 2) << "the man";
    EXPECT_GT(opaque + clear, all / 2) << "edges between the two";
    EXPECT_LT(opaque + clear, all) << "smooth edges, partly transparent";
    EXPECT_GT(colours.size(), 16) << "more colours than a 16-colour icon has";
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "the top left corner is ground";
  }
}

// The installer's header and side pictures at twice the sizes Modern UI
// lays them out at, in the pictures' four colours.
TEST(Pictures, InstallerPicturesAreDrawnAtTwiceTheirPageSizes) {
  const struct {
    const char* file;
    int width, height;
  } pictures[] = {{"installer_header.bmp", 300, 114}, {"installer_side.bmp", 328, 628}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.file);
    const QImage img = LoadPicture(p.file);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), p.width);
    EXPECT_EQ(img.height(), p.height);
    QSet<QRgb> used;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) used.insert(img.pixel(x, y) | 0xFF000000u);
    EXPECT_EQ(used,
              (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 128, 0)}));
  }
}

TEST(StoneSound, IsAShortMono16BitClipThatStartsAndEndsInSilence) {
  SF_INFO info{};
  SNDFILE* f = sf_open((kAssets + "/kuvela31.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.samplerate, 44100);
  const double ms = 1000.0 * static_cast<double>(info.frames) / info.samplerate;
  EXPECT_GE(ms, 80);
  EXPECT_LE(ms, 150);
  std::vector<short> s(static_cast<std::size_t>(info.frames));
  ASSERT_EQ(sf_readf_short(f, s.data(), info.frames), info.frames);
  sf_close(f);
  int peak = 0;
  for (short v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_GT(peak, 8000) << "audible";
  EXPECT_LT(peak, 32000) << "not clipped";
  // A jump at either end would be heard as a second click.
  EXPECT_LT(std::abs(s.front()), 500);
  EXPECT_LT(std::abs(s.back()), 50);
}

TEST(Help, IsUtf8HtmlThatExplainsTheGameAndEveryControl) {
  const std::vector<char> raw = Bytes(kAssets + "/Kuvela31.html");
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString html = utf8(QByteArray(raw.data(), static_cast<qsizetype>(raw.size())));
  ASSERT_FALSE(utf8.hasError());
  int argc = 1;
  char name[] = "kuvela_assets_test";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);  // the rich-text reader needs the font database
  QTextDocument doc;
  doc.setHtml(html);
  EXPECT_EQ(doc.metaInformation(QTextDocument::DocumentTitle),
            QString::fromUtf8("KuvelaVer3.1 ヘルプ"));
  const QString text = doc.toPlainText();
  for (const char* term : {"黒二手で四三勝ちは？",
                           "四三",
                           "三々禁",
                           "四々禁",
                           "長連禁",
                           "五連",
                           "＜前へ",
                           "次へ＞",
                           "右",
                           "やり直し",
                           "終了",
                           "ヒント",
                           "ゲーム",
                           "問題選択",
                           "サウンド",
                           "ON",
                           "OFF",
                           "データ初期化",
                           "ヘルプ",
                           "kuvela31.DAT",
                           "●",
                           "○"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(term))) << term;
}

// The outputs are committed, so a generator edited without regenerating them
// (or the other way round) shows up here.
class Generators : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kuvela-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static int Run(const std::string& command) {
    return std::system((command + " >/dev/null").c_str());
  }
  std::string dir_;
};

TEST_F(Generators, ReproduceTheCommittedPicturesAndSound) {
  ASSERT_EQ(Run(std::string(KUVELA_MAKE_PICTURES) + " " + dir_), 0);
  std::vector<std::string> files = {"icon.png", "icon.ico", "installer_header.bmp",
                                    "installer_side.bmp"};
  for (const Picture& p : kPictures)
    for (int scale : kScales) files.push_back(PictureFile(p.name, scale));
  for (const std::string& file : files)
    EXPECT_EQ(Bytes(dir_ + "/" + file), Bytes(kAssets + "/pictures/" + file)) << file;
  ASSERT_EQ(Run(std::string(KUVELA_MAKE_CLICK) + " " + dir_ + "/click.wav"), 0);
  EXPECT_EQ(Bytes(dir_ + "/click.wav"), Bytes(kAssets + "/kuvela31.wav"));
}

// The table the program's texts are converted to CP932 with: stale when
// glibc's converter changes its mind about a character.
TEST_F(Generators, ReproduceTheCp932Table) {
  ASSERT_EQ(Run(std::string(KUVELA_MAKE_CP932_TABLE) + " " + dir_ + "/cp932_table.inc"), 0);
  EXPECT_EQ(Bytes(dir_ + "/cp932_table.inc"),
            Bytes(std::string(KUVELA_SOURCE_DIR) + "/core/cp932_table.inc"));
}

// And the table the browser build reads CP932 with, the other way round.
TEST_F(Generators, ReproduceTheCp932ToUtf8Table) {
  ASSERT_EQ(Run(std::string(KUVELA_MAKE_CP932_UTF8_TABLE) + " " + dir_ + "/cp932_utf8_table.inc"),
            0);
  EXPECT_EQ(Bytes(dir_ + "/cp932_utf8_table.inc"),
            Bytes(std::string(KUVELA_SOURCE_DIR) + "/files/cp932_utf8_table.inc"));
}

#ifdef KUVELA_MAKE_LABEL_WIDTHS
// The width table of the hint label's font that the collection tools use:
// stale when the font or the window's choice of it changes.
TEST_F(Generators, ReproduceTheHintLabelWidthTable) {
  ASSERT_EQ(Run(std::string(KUVELA_MAKE_LABEL_WIDTHS) + " " + dir_ + "/widths.inc"), 0);
  EXPECT_EQ(Bytes(dir_ + "/widths.inc"),
            Bytes(std::string(KUVELA_SOURCE_DIR) + "/core/label_font_widths.inc"));
}
#endif

}  // namespace
