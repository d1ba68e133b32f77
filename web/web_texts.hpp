// SPDX-License-Identifier: MIT
// The page's own texts, beyond the window's (CP932, like every text of the
// program): the progress file's download and load, the set picker, the
// page's store of the progress, and the page once the game has ended. The
// page fills in %1, %2, ... (ASCII, which no CP932 trail byte can be).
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

// A save to the browser's store that failed: %1 is the cause.
inline constexpr const char* kSaveFailed =
    "進行データをブラウザに保存できませんでした（%1）。\n"
    "進行は失われていません。このページが覚えていて、保存できるようになりしだい保存し直します。"_cp932;
inline constexpr const char* kCauseQuota = "保存できる容量を超えました"_cp932;
inline constexpr const char* kCauseNoStore = "ブラウザの保存領域が使えません"_cp932;
// The browser's data of the page was cleared while the game ran.
inline constexpr const char* kStoreCleared =
    "ブラウザに保存していた進行データが消されていました。\n"
    "進行は失われていません。このページが覚えていた進行を保存し直しました。"_cp932;
// The store would not give the set's record at the start (%1 the
// record, %2 the cause).
inline constexpr const char* kStoreUnread =
    "ブラウザに保存されている進行データ（IndexedDB「kuvela」の「%1」）が読めませんでした（%2）。\n"
    "進行データはそのままです。ページを読み込み直すと、もう一度読みます。"_cp932;
inline constexpr const char* kUnsaved = "進行データ未保存"_cp932;
inline constexpr const char* kEndedUnsaved =
    "保存できなかった進行データは「進行データを保存」でファイルにできます。"_cp932;

// Loading a progress file: when the game cannot take one, a file that is
// not this set's progress (%1 the file's name, %2 what is wrong), and the
// question before the file replaces the progress (%1, %2 solved counts, %3
// the backup's record).
inline constexpr const char* kLoadAfterEnd =
    "ゲームが終了しているので、進行データは読み込めません。\n"
    "「もう一度始める」を押してから読み込んでください。今の進行データはそのままです。"_cp932;
inline constexpr const char* kLoadWhileWaiting =
    "この問題集は別のページで遊ばれているので、ここでは読み込めません。\n"
    "今の進行データはそのままです。"_cp932;
inline constexpr const char* kLoadRefused =
    "「%1」は、この問題集の進行データではありません：%2。\n今の進行データはそのままです。"_cp932;
inline constexpr const char* kLoadQuestion =
    "読み込んだ進行データ（正解済み %1 問）で、今の進行データ（正解済み %2 問）を置き換えますか？\n"
    "いいえなら今の進行データはそのままです。置き換えても、今の進行データは控え「%3」に残ります。"_cp932;
// A loaded file the store did not take (%1 the cause).
inline constexpr const char* kLoadNotStored =
    "読み込んだ進行データをブラウザに保存できませんでした（%1）。\n今の進行データはそのままです。"_cp932;

// What is wrong with a progress file (%1 a count or a place, %2 a word or
// a count).
inline constexpr const char* kWhyEmpty = "ファイルが空です"_cp932;
inline constexpr const char* kWhyCollection = "問題集のファイル（kuvela31.PZL）です"_cp932;
inline constexpr const char* kWhyNotSound =
    "最初の語「%1」は音の設定（--------か00000000）ではありません"_cp932;
inline constexpr const char* kWhyNotMark =
    "%1 番目の語「%2」は問題の印（--------か正解済み）ではありません"_cp932;
inline constexpr const char* kWhyTooLong = "%1 番目の語が長すぎます（11 バイトまで）"_cp932;
inline constexpr const char* kWhyShort = "この問題集の %1 問の印に、%2 個足りません"_cp932;
inline constexpr const char* kWhyTooMany = "語が多すぎます（%1 個。進行データは %2 個まで）"_cp932;
inline constexpr const char* kWhyNoCollection = "この問題集のファイルが読めません"_cp932;

// A stored progress the game cannot read (%1 its record, %2 what is wrong,
// then the backup's record and the one the damaged record is kept under).
inline constexpr const char* kRestoredFromBackup =
    "ブラウザに保存されていた進行データ（IndexedDB「kuvela」の「%1」）が壊れていたので"
    "（%2）、控え「%3」から戻しました。\n壊れたデータは「%4」として残してあります。"_cp932;
inline constexpr const char* kDamagedQuestion =
    "ブラウザに保存されている進行データ（IndexedDB「kuvela」の「%1」）が壊れていて読めません"
    "（%2）。\n壊れたデータは「%3」として残しました。\n"
    "この問題集を最初から始めますか？"_cp932;
inline constexpr const char* kStartAfresh = "この問題集を最初から始める"_cp932;

}  // namespace kuvela::webtexts

#endif  // KUVELA_WEB_WEB_TEXTS_HPP
