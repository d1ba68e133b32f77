#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test: once in the normal
# build, once more built by clang, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a bounded libFuzzer run of each file and
# input parser, the Windows programs cross-built and tested under Wine, the
# browser build's programs tested under Node, and last the Debian package,
# built, checked by lintian and run from an unpacked root.
#
#   KUVELA_TEST_STAGES   which stages to run (default "main clang asan fuzz windows web package")
#   KUVELA_FUZZ_SECONDS  seconds of fuzzing per target (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stages=${KUVELA_TEST_STAGES:-main clang asan fuzz windows web package}
jobs=$(nproc)

bash "$root/scripts/install-deps.sh"
# Every C and C++ source must be in the project's format before anything is
# built, so a change that skipped clang-format fails here and not in review.
bash "$root/scripts/check-format.sh"
export QT_QPA_PLATFORM=offscreen

has_stage() { [[ " $stages " == *" $1 "* ]]; }

if has_stage main; then
  echo "== build and test: $root/build"
  KUVELA_BUILD_DIR="$root/build" bash "$root/scripts/build.sh" -DBUILD_TESTING=ON -DKUVELA_BUILD_BENCH=ON
  ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs" --timeout 600
fi

if has_stage clang; then
  # The whole tree, tests and benchmarks included, built by clang as well,
  # with its warnings as errors: the sources are not tied to one compiler.
  echo "== build and test with clang: $root/build-clang"
  CC=clang-14 CXX=clang++-14 KUVELA_BUILD_DIR="$root/build-clang" bash "$root/scripts/build.sh" \
    -DBUILD_TESTING=ON -DKUVELA_BUILD_BENCH=ON
  ctest --test-dir "$root/build-clang" --output-on-failure --parallel "$jobs" --timeout 600
fi

if has_stage asan; then
  # Every test again with the sanitizers. Leak detection stays on for all of
  # them; the suppression file names only the system libraries that keep
  # blocks for the life of a process that shows a window, so a leak of our
  # own still fails a window test. (strict_string_checks stays off: it turns
  # libxkbcommon-x11's bounded strndup of a keymap name into a false
  # overflow under Xvfb.) The benchmarks would only measure the sanitizers.
  echo "== build and test under ASan/UBSan: $root/build-asan"
  KUVELA_BUILD_DIR="$root/build-asan" bash "$root/scripts/build.sh" \
    -DKUVELA_SANITIZE=address,undefined -DBUILD_TESTING=ON -DKUVELA_BUILD_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1 \
  LSAN_OPTIONS=suppressions="$root/tests/reliability/lsan.supp":print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs" --timeout 1200
fi

if has_stage fuzz; then
  # The fuzz targets need clang's libFuzzer; only they and the libraries
  # they reach are built here (the clang stage builds everything else).
  echo "== fuzz: $root/build-fuzz"
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVELA_FUZZ=ON -DKUVELA_BUILD_UI=OFF \
    -DBUILD_TESTING=OFF -DKUVELA_BUILD_BENCH=OFF -DKUVELA_WERROR=ON -DKUVELA_SANITIZE=address,undefined
  cmake --build "$root/build-fuzz" --parallel "$jobs" \
    --target problem_file_fuzz progress_file_fuzz judge_input_fuzz options_fuzz digest_list_fuzz \
    upgrade_fuzz
  bash "$root/fuzz/run.sh" "$root/build-fuzz" "${KUVELA_FUZZ_SECONDS:-60}"
fi

if has_stage windows; then
  # windows.sh installs the Windows tools (MinGW-w64, Wine, NSIS) when they
  # are missing; the Linux build of the main stage is the reference the
  # Windows programs' output is compared with.
  echo "== Windows build and tests under Wine: $root/build-win"
  KUVELA_WIN_BUILD_DIR="$root/build-win" bash "$root/scripts/windows.sh"
  KUVELA_WIN_BUILD_DIR="$root/build-win" KUVELA_BUILD_DIR="$root/build" \
    bash "$root/scripts/windows-test.sh"
fi

if has_stage web; then
  # web.sh installs emscripten when it is missing; the Linux build of the
  # main stage is again the reference.
  echo "== browser build and tests under Node: $root/build-web"
  KUVELA_WEB_BUILD_DIR="$root/build-web" bash "$root/scripts/web.sh"
  KUVELA_WEB_BUILD_DIR="$root/build-web" KUVELA_BUILD_DIR="$root/build" \
    bash "$root/scripts/web-test.sh"
fi

if has_stage package; then
  # The Debian package: built, checked by lintian, unpacked and run.
  echo "== package: $root/dist"
  deb=$(bash "$root/scripts/package.sh")
  bash "$root/tests/package/check_package.sh" "$deb"
fi
