// SPDX-License-Identifier: MIT
// The committed assets as the program meets them: pictures and icon loaded
// by Qt, the stone sound by libsndfile, the help by Qt's rich-text reader;
// and the generators still reproduce every committed byte.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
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
  std::vector<std::string> files = {"icon.png", "icon.ico"};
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
