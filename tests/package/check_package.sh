#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a user gets it: lintian with no error and no warning,
# then the package unpacked into a temporary root and run from there: the
# tool on the installed collection, the manual pages and desktop files as
# installed, the bundled sets as the installed launcher lists them, and the
# game through its launcher on an Xvfb started here and
# ended by its PID, checked from the X server (window, class, pictures).
#
#   check_package.sh dist/kuvela_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
export LC_ALL=C.UTF-8
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
# The table of the bundled sets the package was made from: name, bundle
# folder, play folder, Japanese and English titles, easiest first.
table=$scripts/../assets/bundled-sets.tsv
set_rows() { grep -v -e '^#' -e '^$' "$table"; }
. "$scripts/lib/apt.sh"
. "$scripts/lib/xvfb.sh"

packages=(lintian appstream desktop-file-utils man-db xvfb x11-utils imagemagick fonts-ipafont-gothic)
apt_install_missing "${packages[@]}"

work=$(mktemp -d /tmp/kuvela-package-check-XXXXXX)
session_trap "$work"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

echo "== lintian"
# Informational tags are shown and allowed; errors and warnings fail.
status=0
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"

# Computed from the binaries, plus the font the window's texts need and the
# sound libraries it opens at the first sound, which no binary names.
depends=$(dpkg-deb -f "$deb" Depends)
for wanted in libqt6widgets6 libc6 fonts-ipafont-gothic libpulse0 libsndfile1; do
  [[ ", $depends," == *", $wanted"[\ ,]* ]] || fail "Depends lacks $wanted: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"

root=$work/root
dpkg-deb -x "$deb" "$root"
tool=$root/usr/games/kuvela-tool
data=$root/usr/share/games/kuvela

echo "== the installed tool"
[ "$("$tool" --version)" = "kuvela-tool $(dpkg-deb -f "$deb" Version)" ] || fail "kuvela-tool --version"
if solved=$("$tool" solve "$data/kuvela31.PZL" 2>/dev/null); then
  [ "$(grep -c ': win; ' <<<"$solved")" -eq "$(grep -c '^No\.' "$data/kuvela31.PZL")" ] ||
    fail "kuvela-tool solve: not one winning line per problem"
else
  fail "kuvela-tool solve on the installed collection"
fi

echo "== installed manual pages and desktop files"
for page in "$root"/usr/share/man/man6/*.6.gz; do
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
desktop=$root/usr/share/applications/io.github.kuvela.Kuvela.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.kuvela.Kuvela.metainfo.xml" ||
  fail "appstreamcli validate"
# The entry's command and each action's: the launcher in /usr/games, the
# actions each starting one of the sets.
sets=$(set_rows | cut -f1 | paste -sd ' ')
[ -x "$root/usr/games/$(sed -n '/^\[Desktop Entry\]$/,/^\[/s/^Exec=//p' "$desktop")" ] ||
  fail "the entry's command is not in /usr/games"
grep -qx "Actions=$(printf '%s;' $sets)" "$desktop" || fail "the entry's actions are not the sets"
for set in $sets; do
  exec_line=$(sed -n "/^\[Desktop Action $set\]\$/,/^\[/s/^Exec=//p" "$desktop")
  [ "$exec_line" = "kuvela --collection $set" ] || fail "the action $set runs '$exec_line'"
done

echo "== the pictures at every scale"
# The window picks the 2x or 3x picture on a screen of a higher ratio.
for pic in wait_a wait_b failure success; do
  for at in "" @2x @3x; do
    [ -s "$data/$pic$at.bmp" ] || fail "the package lacks $pic$at.bmp"
  done
done

echo "== the bundled sets"
# Each set's files in the package, and the installed launcher listing them:
# name, the installed collection and title, easiest first.
while IFS=$'\t' read -r name bundle _; do
  for f in kuvela31.PZL kuvela31.DAT bundled-collections.sha256; do
    [ -s "$data/$bundle/$f" ] || fail "the package lacks $bundle/$f for $name"
  done
done < <(set_rows)
if listed=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/games/kuvela" --collections); then
  [ "$(cut -f1 <<<"$listed" | paste -sd ' ')" = "$sets" ] ||
    fail "kuvela --collections lists '$(cut -f1 <<<"$listed" | paste -sd ' ')'"
  while IFS=$'\t' read -r name file title; do
    row=$(set_rows | awk -F '\t' -v n="$name" '$1 == n')
    want=$data/$(cut -f2 <<<"$row")/kuvela31.PZL
    [ "$file" = "$(realpath "$want")" ] || fail "kuvela --collections: $name at '$file', not $want"
    [ -f "$file" ] || fail "kuvela --collections: $file does not exist"
    [ "$title" = "$(cut -f4 <<<"$row") ($(cut -f5 <<<"$row"))" ] ||
      fail "kuvela --collections: the title of $name is '$title'"
    if solved=$("$tool" solve "$file" 2>/dev/null); then
      [ "$(grep -c ': win; ' <<<"$solved")" -eq "$(grep -c '^No\.' "$file")" ] ||
        fail "kuvela-tool solve $file: not one winning line per problem"
    else
      fail "kuvela-tool solve $file"
    fi
  done <<<"$listed"
else
  fail "kuvela --collections"
fi

echo "== the installed game under Xvfb"
mkdir -m 700 "$work/run"
mkdir "$work/home"
xvfb_start "$work" 1024x768x24
# Waits until the command succeeds, at most a minute: a loaded machine may
# be slow, and a fault shows as the minute running out.
eventually() {
  local until=$((SECONDS + 60))
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.05
  done
}
env -u XDG_DATA_HOME HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb \
  PULSE_SERVER=unix:/nonexistent "$root/usr/games/kuvela" >"$work/game.log" 2>&1 &
app_pid=$!
window=$(x_window_named KuvelaVer3.1)
if [ -z "$window" ]; then
  fail "no game window on the display"
  cat "$work/game.log" >&2
else
  class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "\([^"]*\)", .*/\1/p')
  wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop")
  [ "$class" = "$wanted" ] || fail "window class '$class', the menu entry says '$wanted'"
  # The character's green robe: the pictures were found in the data folder.
  # The first paint loads the collection and draws them, so the screen is
  # taken until they show.
  green=0
  robe_shown() {
    import -window root "$work/shot.png"
    green=$(convert "$work/shot.png" -fill black +opaque 'rgb(0,128,0)' -fill white \
      -opaque 'rgb(0,128,0)' -format '%[fx:round(mean*w*h)]' info:)
    [ "$green" -gt 500 ]
  }
  eventually robe_shown || true
  echo "window $window, class $class, $green pixels of the robe"
  [ "$green" -gt 500 ] || fail "only $green pixels of the character's robe: pictures missing"
  cmp -s "$work/home/.local/share/kuvela/kuvela31.PZL" "$data/kuvela31.PZL" ||
    fail "the play folder was not seeded from the installed collection"
fi
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""

[ "$failed" -eq 0 ] && echo "package checks passed"
exit "$failed"
