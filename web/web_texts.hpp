// SPDX-License-Identifier: MIT
// The page's own texts, beyond the window's (CP932, like every text of the
// program): the progress file's download and load, the set picker, and the
// page once the game has ended.
#ifndef KUVELA_WEB_WEB_TEXTS_HPP
#define KUVELA_WEB_WEB_TEXTS_HPP

#include "core/cp932_literal.hpp"

namespace kuvela::webtexts {

inline constexpr const char* kDownloadProgress = "進行データを保存"_cp932;
inline constexpr const char* kLoadProgress = "進行データを読込"_cp932;
// The words of the game's own report of a progress file it cannot read.
inline constexpr const char* kProgressFileBad = "データファイルが異常です"_cp932;
inline constexpr const char* kSetLabel = "問題集"_cp932;
inline constexpr const char* kEnded = "Kuvelaを終了しました"_cp932;
inline constexpr const char* kRestart = "もう一度始める"_cp932;
// What a page refused the set's lock says once its box is gone: it starts
// by itself when the other page lets the set go.
inline constexpr const char* kOpenElsewhere =
    "この問題集は別のタブで開かれています。\nそのタブを閉じると、このタブで始まります。"_cp932;

}  // namespace kuvela::webtexts

#endif  // KUVELA_WEB_WEB_TEXTS_HPP
