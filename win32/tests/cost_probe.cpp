// SPDX-License-Identifier: MIT
// Start-up time and memory of kuvela.exe beside the minimal Win32 window
// (minimal_window.cpp), each started `runs` times in the given folder:
// the time from CreateProcess to the end of the first paint (kuvela.exe:
// its title line shows the first problem; the minimal window: it has
// renamed itself), and the peak working set and private bytes once painted.
// Medians are printed, then the ratios.
//
//   kuvela_cost_probe.exe FOLDER [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "win32/tests/wine_session.hpp"

namespace {

using kuvela::wintest::HereFolder;
using kuvela::wintest::TextOf;

struct Sample {
  double ms = 0;
  double peakKiB = 0, privateKiB = 0;
};

struct FindArgs {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM lp) {
  auto* a = reinterpret_cast<FindArgs*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != a->pid || !IsWindowVisible(hwnd) || GetParent(hwnd)) return TRUE;
  a->found = hwnd;
  return FALSE;
}

bool Painted(HWND w, bool kuvela) {
  if (!kuvela) return TextOf(w) == L"painted";
  const std::wstring title = TextOf(GetDlgItem(w, 1000));
  return title != L"Label1" && title.rfind(L"<", 0) != 0;
}

bool Measure(const std::wstring& exe, const std::wstring& folder, bool kuvela, Sample& s) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring command = L"\"" + exe + L"\"";
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &si, &pi))
    return false;
  CloseHandle(pi.hThread);
  HWND w = nullptr;
  bool ok = false;
  for (int i = 0; i < 30000; ++i) {
    if (!w) {
      FindArgs a{pi.dwProcessId, nullptr};
      EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&a));
      w = a.found;
    }
    if (w && Painted(w, kuvela)) {
      ok = true;
      break;
    }
    Sleep(1);
  }
  QueryPerformanceCounter(&t1);
  s.ms = 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart);
  Sleep(300);
  PROCESS_MEMORY_COUNTERS_EX pmc{};
  pmc.cb = sizeof pmc;
  if (GetProcessMemoryInfo(pi.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                           sizeof pmc)) {
    s.peakKiB = static_cast<double>(pmc.PeakWorkingSetSize) / 1024.0;
    s.privateKiB = static_cast<double>(pmc.PrivateUsage) / 1024.0;
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hProcess);
  return ok;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kuvela_cost_probe FOLDER [RUNS]\n");
    return 2;
  }
  const std::wstring folder = argv[1];
  const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 7;
  struct Program {
    const char* name;
    std::wstring exe;
    bool kuvela;
    std::vector<double> ms, peak, priv;
  } programs[] = {{"minimal", HereFolder() + L"kuvela_cost_minimal.exe", false, {}, {}, {}},
                  {"kuvela", HereFolder() + L"kuvela.exe", true, {}, {}, {}}};
  for (int r = 0; r < runs; ++r) {
    for (Program& p : programs) {
      Sample s;
      if (!Measure(p.exe, folder, p.kuvela, s)) {
        std::fprintf(stderr, "%s did not paint\n", p.name);
        return 1;
      }
      p.ms.push_back(s.ms);
      p.peak.push_back(s.peakKiB);
      p.priv.push_back(s.privateKiB);
    }
  }
  // Wine reports no private bytes (0): then only the working set counts.
  for (Program& p : programs)
    std::printf(
        "%-8s start-up %.0f ms, peak working set %.0f KiB, private %.0f KiB (median of %d)\n",
        p.name, Median(p.ms), Median(p.peak), Median(p.priv), runs);
  auto ratio = [&](std::vector<double> Program::*field) {
    const double base = Median(programs[0].*field);
    return base > 0 ? Median(programs[1].*field) / base : 0.0;
  };
  std::printf("ratio kuvela/minimal: start-up %.2f, peak working set %.2f, private %.2f\n",
              ratio(&Program::ms), ratio(&Program::peak), ratio(&Program::priv));
  return 0;
}
