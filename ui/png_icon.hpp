// SPDX-License-Identifier: MIT
// An icon made of PNG files, one a size, that reads a file only when a size
// is asked for and keeps no pixels. The window announces every size of its
// icon once, when it is created; an icon of added files would decode the
// whole set at once and keep it decoded for the program's life. The files
// are read as PNG (a name ending in ".bmp" as a bitmap) without probing their
// format, since the probe loads every image-format plugin.
#ifndef KUVELA_UI_PNG_ICON_HPP
#define KUVELA_UI_PNG_ICON_HPP

#include <QIcon>
#include <QStringList>

namespace kuvela {

// The icon of the readable PNG files among `files` (their sizes read from
// the headers); a null icon when there is none.
QIcon PngIcon(const QStringList& files);

}  // namespace kuvela

#endif  // KUVELA_UI_PNG_ICON_HPP
