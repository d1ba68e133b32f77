// SPDX-License-Identifier: MIT
// <windows.h> for the front end, included after the shared headers: the
// macro MessageBox would otherwise rewrite FrontEnd::MessageBox, and is
// dropped so that it keeps its name; the Win32 function is called as
// MessageBoxW. Every source of the front end includes the Windows headers
// through this one.
#ifndef KUVELA_WIN32_WIN_API_HPP
#define KUVELA_WIN32_WIN_API_HPP

#include "play/front_end.hpp"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// The rest of the Windows headers the front end and its tests use, here so
// that no source meets them before the shared headers.
#include <commctrl.h>
#include <mmsystem.h>
#include <objbase.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windowsx.h>
#include <winver.h>
#undef MessageBox

#endif  // KUVELA_WIN32_WIN_API_HPP
