// SPDX-License-Identifier: MIT
// The application's style: the style Qt would have chosen, through a proxy
// that hands out the menu bar's extension arrow (shown only when the menu
// bar is too narrow for its menus) as an icon that is decoded when it is
// first drawn. Qt decodes the arrow when the menu bar is built, and any
// decode of a PNG by file name loads every image-format plugin first.
#ifndef KUVELA_UI_APP_STYLE_HPP
#define KUVELA_UI_APP_STYLE_HPP

#include <QProxyStyle>

namespace kuvela {

class AppStyle : public QProxyStyle {
 public:
  // Takes `base`, the style to follow.
  explicit AppStyle(QStyle* base);

  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                     const QWidget* widget) const override;
};

// Makes the application's current style the base of an AppStyle.
void InstallAppStyle();

}  // namespace kuvela

#endif  // KUVELA_UI_APP_STYLE_HPP
