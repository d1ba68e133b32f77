// SPDX-License-Identifier: MIT
// Draws the character's four pictures and the program icon at 1x, 2x and 3x
// and writes them as 16-colour BMP files, name.bmp, name@2x.bmp and
// name@3x.bmp (plus the 1x icon as PNG); the Windows icon, icon.ico, in full
// colour at 16, 24, 32, 48 and 256 pixels; and the installer's header and
// side pictures, installer_header.bmp and installer_side.bmp. Run by hand;
// the outputs are committed under assets/pictures/.
//
//   make_pictures OUT_DIR [PREVIEW_DIR]
//
// PREVIEW_DIR, when given, receives each picture as a PNG enlarged for viewing
// (whole pixels, up to 4 times at 1x).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/gen/raster.hpp"

using namespace assetgen;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Spiky hair as a star around (cx, cy): spikes from angle a0 to a1 (degrees,
// counter-clockwise from the right, up positive), closed through the centre.
// The jitter table keeps the spikes uneven but identical between poses.
Shape WildHair(double cx, double cy, double rIn, double rOut, double a0, double a1, int spikes) {
  static constexpr double kJitter[] = {0.9, 1.15, 0.95, 1.2,  1.0, 0.85, 1.1,  1.25,
                                       0.9, 1.05, 1.2,  0.95, 1.1, 0.9,  1.15, 1.0};
  std::vector<Pt> pts;
  for (int i = 0; i <= 2 * spikes; ++i) {
    const double a = (a0 + (a1 - a0) * i / (2.0 * spikes)) * kPi / 180;
    const double r = i % 2 == 1 ? rOut * kJitter[(i / 2) % 16] : rIn;
    // Spikes lean a little away from the parting so the hair looks blown.
    const double lean = i % 2 == 1 ? (std::cos(a) > 0 ? -0.12 : 0.12) : 0;
    pts.push_back({cx + r * std::cos(a + lean), cy - r * std::sin(a + lean)});
  }
  pts.push_back({cx, cy});
  return Polygon(pts);
}

enum class Mood { Calm, Angry };

// Head, hair and face, shared by the three front-facing pictures.
void DrawHead(Image& img, Mood mood) {
  img.Fill(WildHair(50, 38, 20, 31, -25, 205, 11), kBlack);
  img.FillOutlined(Ellipse(31.5, 45, 4, 6), kYellow);
  img.FillOutlined(Ellipse(68.5, 45, 4, 6), kYellow);
  img.FillOutlined(Ellipse(50, 43, 18, 21), kYellow);
  // A ragged fringe over the forehead.
  img.Fill(Polygon({{31, 37},
                    {34, 28},
                    {37, 33},
                    {40, 26},
                    {44, 31},
                    {48, 25},
                    {51, 31},
                    {55, 25},
                    {58, 31},
                    {62, 27},
                    {64, 33},
                    {67, 29},
                    {69, 37},
                    {69, 14},
                    {31, 14}}),
           kBlack);

  // Eyes: white with black pupils looking at the viewer.
  for (double ex : {43.0, 57.0}) {
    img.FillOutlined(Ellipse(ex, 41, 3.6, 4.2), kWhite);
    img.Fill(Ellipse(ex + (ex < 50 ? 0.6 : -0.6), 41.8, 1.6, 2.2), kBlack);
  }
  if (mood == Mood::Angry) {
    img.Fill(Stroke({{37, 34}, {47, 37.5}}, 2.6), kBlack);
    img.Fill(Stroke({{63, 34}, {53, 37.5}}, 2.6), kBlack);
  }
  img.FillOutlined(Ellipse(50, 48, 3.6, 3.2), kYellow);

  // Handlebar moustache with curled tips.
  const Shape halfMoustache =
      Union({Ellipse(44.5, 53.5, 6.5, 3.2), Stroke({{39, 53}, {35, 51.5}, {33.5, 48.5}}, 2.4)});
  img.Fill(Union({halfMoustache, Mirror(halfMoustache, 100)}), kBlack);

  if (mood == Mood::Angry) {
    img.FillOutlined(Ellipse(50, 59.5, 4.5, 2.8), kBlack);
  } else {
    img.Fill(Stroke({{46, 59}, {50, 60}, {54, 59}}, 1.4), kBlack);
  }
}

// Green robe over the shoulders, a V of yellow neck, the seam down the front.
void DrawRobe(Image& img) {
  img.FillOutlined(Ellipse(50, 106, 44, 42), kGreen);
  img.FillOutlined(Polygon({{42, 61}, {58, 61}, {50, 75}}), kYellow);
  img.Fill(Stroke({{50, 75}, {50, 100}}, 1.2), kBlack);
}

// An open hand, palm to the viewer, fingers up, rising out of a sleeve.
void DrawRaisedHand(Image& img, double cx) {
  img.FillOutlined(Polygon({{cx - 11, 101}, {cx + 11, 101}, {cx + 9, 88}, {cx - 8, 88}}), kGreen);
  const double fingers[4][4] = {
      {-6, 77, -8.5, 66}, {-2, 75, -2.5, 63}, {2, 75, 3, 64}, {5.5, 77, 8, 68}};
  for (const auto& f : fingers)
    img.FillOutlined(Stroke({{cx + f[0], f[1]}, {cx + f[2], f[3]}}, 3.8), kYellow);
  img.FillOutlined(Stroke({{cx + 5, 83}, {cx + 11, 77}}, 4), kYellow);
  img.FillOutlined(Ellipse(cx, 81, 7.5, 7.5), kYellow);
}

Image WaitA(int scale) {
  Image img(100, 100, scale);
  DrawRobe(img);
  DrawHead(img, Mood::Calm);
  DrawRaisedHand(img, 19);
  return img;
}

// The index finger points straight out of the picture: seen end-on it is a
// round fingertip with its nail on top, set on a fist whose curled fingers
// and thumb face the viewer, the sleeve's cuff behind; strokes of emphasis
// around the tip.
Image Failure(int scale) {
  Image img(100, 100, scale);
  DrawRobe(img);
  DrawHead(img, Mood::Angry);
  constexpr double hx = 56;  // the hand's centre line
  img.FillOutlined(Ellipse(hx, 101, 17, 8), kGreen);
  const Shape fist =
      Union({Ellipse(hx, 88, 13, 9), Ellipse(hx - 10, 93, 4.6, 5), Ellipse(hx - 3.5, 95, 4.6, 5),
             Ellipse(hx + 3.5, 95, 4.6, 5), Ellipse(hx + 10, 93, 4.6, 5)});
  img.FillOutlined(fist, kYellow);
  for (double kx : {hx - 6.8, hx, hx + 6.8}) img.Fill(Stroke({{kx, 92}, {kx, 98}}, 1.1), kBlack);
  img.FillOutlined(Stroke({{hx - 14, 87}, {hx - 2, 86}}, 6), kYellow);  // thumb across the front
  img.FillOutlined(Ellipse(hx, 77, 10.5, 10.5), kYellow);
  img.FillOutlined(Ellipse(hx, 72.5, 5.5, 4.2), kWhite);
  img.Fill(Stroke({{hx - 7, 82}, {hx, 84.5}, {hx + 7, 82}}, 1.0), kBlack);  // crease under the tip
  for (double a : {145.0, 180.0, 35.0, 0.0, -35.0}) {
    const double r = a * kPi / 180, c = std::cos(r), sn = std::sin(r);
    img.Fill(Stroke({{hx + 15 * c, 77 - 15 * sn}, {hx + 21 * c, 77 - 21 * sn}}, 1.6), kBlack);
  }
  return img;
}

// A deep bow seen from the front: the crown of the wild hair lowest and
// nearest, the rounded back rising behind it, a shoulder on either side.
// Only white strokes of shine give the black hair its shape.
Image Success(int scale) {
  Image img(100, 100, scale);
  img.FillOutlined(Union({Ellipse(50, 74, 38, 28), Ellipse(17, 88, 17, 15), Ellipse(83, 88, 17, 15),
                          Polygon({{0, 100}, {0, 88}, {100, 88}, {100, 100}})}),
                   kGreen);
  img.Fill(Stroke({{30, 58}, {50, 53}, {70, 58}}, 1.2), kBlack);  // the collar across the back
  img.Fill(Stroke({{50, 53}, {50, 47}}, 1.2), kBlack);            // the seam
  img.Fill(Stroke({{11, 78}, {19, 100}}, 1.2), kBlack);
  img.Fill(Stroke({{89, 78}, {81, 100}}, 1.2), kBlack);
  img.FillOutlined(Ellipse(29, 84, 4, 5.5), kYellow);
  img.FillOutlined(Ellipse(71, 84, 4, 5.5), kYellow);
  img.Fill(WildHair(50, 80, 17, 26, 0, 360, 14), kBlack);
  // The whorl on the crown, drawn as a white spiral: the mark that this is
  // the top of a head.
  std::vector<Pt> whorl;
  for (double t = 0.8; t < 2.3 * kPi; t += 0.15)
    whorl.push_back(
        {48 + (0.6 + 1.1 * t) * std::cos(t), 77 - (0.6 + 1.1 * t) * std::sin(t) * 0.85});
  img.Fill(Stroke(whorl, 1.3), kWhite);
  // Little strokes of motion over the shoulders: he has just bowed.
  for (int side : {-1, 1}) {
    img.Fill(Stroke({{50 + side * 40.0, 52}, {50 + side * 44.0, 60}}, 1.4), kBlack);
    img.Fill(Stroke({{50 + side * 45.0, 48}, {50 + side * 49.0, 56}}, 1.4), kBlack);
  }
  return img;
}

// A small sprite laid down pixel by pixel: at 32 x 32 a hand drawn from
// shapes loses its finger. '.' leaves a pixel alone.
void Paste(Image& img, int x0, int y0, std::initializer_list<const char*> rows) {
  int y = y0;
  for (const char* row : rows) {
    for (int x = 0; row[x] != '\0'; ++x) {
      switch (row[x]) {
        case 'K':
          img.SetUnit(x0 + x, y, kBlack);
          break;
        case 'Y':
          img.SetUnit(x0 + x, y, kYellow);
          break;
        case 'G':
          img.SetUnit(x0 + x, y, kGreen);
          break;
        case 'W':
          img.SetUnit(x0 + x, y, kWhite);
          break;
        default:
          break;
      }
    }
    ++y;
  }
}

// The face's features and the hand at 1x, pixel by pixel.
void IconSprites(Image& img) {
  // clang-format off
  Paste(img, 8, 12, {
                        "..K...K...",
                        "..K...K...",
                        "",
                        "K........K",
                        ".KKKKKKKK.",
                        "...KK.KK..",
                    });
  Paste(img, 22, 1, {
                        "...KK...",
                        "..KYYK..",
                        "..KYYK..",
                        "..KYYK..",
                        "..KYYK..",
                        "..KYYKK.",
                        ".KKYYKYK",
                        "KYKYYKYK",
                        "KYYKYYYK",
                        "KYYYYYYK",
                        "KYYYYYYK",
                        ".KYYYYK.",
                        ".KKKKKK.",
                        ".KGGGGK.",
                        ".KGGGGK.",
                        "KGGGGGK.",
                        "KGGGGGK.",
                        "KGGGGGK.",
                        "KGGGGK..",
                        "GGGGGK..",
                        "GGGGK...",
                        "GGGGK...",
                    });
  // clang-format on
}

// 32 x 32: the same man, one hand up with the index finger pointing skywards.
// On `background` (kClear for the full-colour icon); drawn large, the black
// rims keep the width they have at the sizes a screen shows most.
Image Icon(int scale, std::uint8_t background = kWhite) {
  Image img(32, 32, scale, background);
  const double rim = scale > 8 ? 0.5 : 1.0;
  img.Fill(WildHair(13.5, 11.5, 7.5, 11.5, -25, 205, 7), kBlack);
  img.FillOutlined(Ellipse(14, 33.5, 16, 12.5), kGreen, rim);
  img.FillOutlined(Ellipse(13.5, 13.5, 6.5, 7.5), kYellow, rim);
  img.Fill(Polygon({{6.5, 12},
                    {8.5, 8.5},
                    {10.5, 10.5},
                    {13, 7.5},
                    {15, 10},
                    {17.5, 8},
                    {18.5, 10.5},
                    {20.5, 12},
                    {21, 4},
                    {6, 4}}),
           kBlack);
  if (scale == 1) {
    IconSprites(img);
    return img;
  }
  // With pixels to spare the same features are drawn from shapes.
  for (double ex : {10.5, 14.5}) img.Fill(Ellipse(ex, 13, 0.6, 1.0), kBlack);
  const Shape halfMoustache =
      Union({Ellipse(11.9, 16.6, 2.2, 1.0), Stroke({{9.8, 16.6}, {8.6, 15.4}}, 0.9)});
  img.Fill(Union({halfMoustache, Mirror(halfMoustache, 27)}), kBlack);
  img.FillOutlined(
      Polygon({{22.8, 12.5}, {28.4, 12.5}, {27.8, 18.5}, {26.6, 23}, {21, 23}, {21.6, 16.5}}),
      kGreen, rim);
  img.FillOutlined(Ellipse(26, 10, 4, 3.3), kYellow, rim);
  for (double kx : {23.9, 28.1}) img.Fill(Stroke({{kx, 8.4}, {kx, 10.6}}, 0.7), kBlack);
  img.FillOutlined(Stroke({{26, 3}, {26, 8.5}}, 4), kYellow, rim);
  return img;
}

// The program's icon in full colour at the sizes Windows shows it (the
// title bar, the taskbar, the Start menu, the desktop, Explorer's largest
// view): each drawn from the shapes at four times its size and averaged
// down, on a transparent ground.
std::vector<Rgba> IconSizes() {
  std::vector<Rgba> sizes;
  for (int size : {16, 24, 32, 48, 256}) {
    constexpr int kSamples = 4;
    sizes.push_back(Downsampled(Icon(size * kSamples / 32, kClear), kSamples));
  }
  return sizes;
}

// Copies `from` into `to` with its top left corner at (x, y).
void PasteImage(Image& to, const Image& from, int x, int y) {
  for (int j = 0; j < from.height(); ++j)
    for (int i = 0; i < from.width(); ++i) to.set(x + i, y + j, from.at(i, j));
}

// A corner of the yellow board, its grid every `cell` pixels from the
// picture's edges, with Black's four-three of the desktop icon on its points.
void DrawBoardCorner(Image& img, int cell) {
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set(x, y, kYellow);
  const int line = std::max(1, cell / 14);
  for (int k = cell; k < std::max(w, h); k += cell)
    for (int t = 0; t < line; ++t)
      for (int i = 0; i < std::max(w, h); ++i) {
        img.set(k + t, i, kBlack);
        img.set(i, k + t, kBlack);
      }
  struct Stone {
    int x, y;
    std::uint8_t colour;
  };
  const Stone stones[] = {{1, 4, kBlack}, {2, 3, kBlack}, {3, 2, kBlack}, {2, 1, kBlack},
                          {3, 1, kBlack}, {2, 2, kWhite}, {3, 3, kWhite}};
  for (const Stone& st : stones) {
    const double cx = st.x * cell + line / 2.0, cy = st.y * cell + line / 2.0;
    const double r = cell * 0.43;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d2 = dx * dx + dy * dy;
        if (d2 <= r * r)
          img.set(x, y,
                  d2 >= (r - line) * (r - line) ? static_cast<std::uint8_t>(kBlack) : st.colour);
      }
  }
}

// The installer's pictures at twice their Modern UI sizes, which NSIS fits
// to the page's own size: sharp at 200 %, drawn down below. The header
// (150 x 57 at 1x) shows the man beside a strip of the board; the side of
// the welcome and finish pages (164 x 314) a corner of the board above the
// man, who raises his hand.
Image InstallerHeader() {
  constexpr int kScale = 2;
  Image img(150, 57, kScale);
  Image board(60, 57, kScale);
  DrawBoardCorner(board, 19 * kScale);
  PasteImage(img, board, 90 * kScale, 0);
  const Image man = Icon(3);  // 96 pixels of the header's 114
  PasteImage(img, man, 85 * kScale - man.width(), (img.height() - man.height()) / 2);
  return img;
}

Image InstallerSide() {
  constexpr int kScale = 2;
  Image img(164, 314, kScale);
  const Image man = WaitA(3);
  Image board(164, 314 - man.height() / kScale, kScale);
  DrawBoardCorner(board, 32 * kScale);
  PasteImage(img, board, 0, 0);
  PasteImage(img, man, (img.width() - man.width()) / 2, img.height() - man.height());
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR [PREVIEW_DIR]\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  struct Named {
    const char* name;
    Image img;
  };
  bool ok = true;
  // Each scale is drawn afresh from the shapes, so the 2x and 3x pictures
  // show the detail that 1x has no pixels for.
  for (int scale : {1, 2, 3}) {
    const std::string suffix = scale == 1 ? "" : "@" + std::to_string(scale) + "x";
    const Image waitA = WaitA(scale);
    const std::vector<Named> all = {{"wait_a", waitA},
                                    {"wait_b", waitA.Mirrored()},
                                    {"failure", Failure(scale)},
                                    {"success", Success(scale)},
                                    {"icon", Icon(scale)}};
    for (const Named& n : all) {
      const std::string file = n.name + suffix;
      ok &= WriteFile(out + "/" + file + ".bmp", EncodeBmp4(n.img));
      if (argc > 2)
        ok &=
            WriteFile(std::string(argv[2]) + "/" + file + ".png",
                      EncodePng(n.img, std::max(1, (n.img.width() < 50 * scale ? 8 : 4) / scale)));
    }
    if (scale == 1) {
      ok &= WriteFile(out + "/icon.png", EncodePng(all.back().img, 1));
    }
  }
  ok &= WriteFile(out + "/icon.ico", EncodeIco(IconSizes()));
  ok &= WriteFile(out + "/installer_header.bmp", EncodeBmp4(InstallerHeader()));
  ok &= WriteFile(out + "/installer_side.bmp", EncodeBmp4(InstallerSide()));
  if (!ok) std::fprintf(stderr, "could not write every file\n");
  return ok ? 0 : 1;
}
