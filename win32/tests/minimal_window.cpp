// SPDX-License-Identifier: MIT
// The yardstick for kuvela.exe's costs: the least a Win32 program with a
// window does, a 553 x 333 client area with a menu bar, painted white. It
// names itself "painted" after its first paint, which is what the cost
// probe waits for.
#include <windows.h>

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  static bool painted = false;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      EndPaint(hwnd, &ps);
      if (!painted) {
        painted = true;
        SetWindowTextW(hwnd, L"painted");
      }
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.lpszClassName = L"Minimal";
  RegisterClassW(&wc);
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_STRING, 1, L"&Game");
  RECT r{0, 0, 553, 333};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, TRUE);
  HWND hwnd = CreateWindowW(L"Minimal", L"minimal", WS_OVERLAPPEDWINDOW, 102, 76, r.right - r.left,
                            r.bottom - r.top, nullptr, bar, instance, nullptr);
  ShowWindow(hwnd, show == SW_HIDE ? SW_SHOWNORMAL : show);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
