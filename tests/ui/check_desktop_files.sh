#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The files a desktop and a packager read, checked by the tools they use:
# the AppStream listing, the menu entry, the manual pages, the icons, and
# the bash completion of kuvela-tool answering as a shell would ask it.
#
#   check_desktop_files.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
src=$1
build=$2
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

id=io.github.kuvela.Kuvela
# The menu entry as the build writes it, its actions from the table of sets.
entry=$build/ui/$id.desktop
appstreamcli validate --no-net "$src/ui/$id.metainfo.xml" || fail "appstreamcli validate"
desktop-file-validate "$entry" || fail "desktop-file-validate"
# The listing launches the entry, and the entry names the window's class.
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$src/ui/$id.metainfo.xml" ||
  fail "the listing does not launch $id.desktop"
grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"
grep -qx "StartupWMClass=kuvela-game" "$entry" || fail "no StartupWMClass"
# An action for each bundled set, easiest first, each starting its own: the
# sets of the table, assets/bundled-sets.tsv.
table=$src/assets/bundled-sets.tsv
sets=$(grep -v -e '^#' -e '^$' "$table" | cut -f1 | paste -sd ' ')
grep -qx "Actions=$(printf '%s;' $sets)" "$entry" || fail "the entry's actions are not the sets"
for set in $sets; do
  action=$(sed -n "/^\[Desktop Action $set\]\$/,/^\[/p" "$entry")
  grep -qx "Exec=kuvela --collection $set" <<<"$action" || fail "the action $set does not start it"
  grep -q '^Name=' <<<"$action" && grep -q '^Name\[ja\]=' <<<"$action" ||
    fail "the action $set lacks its English or Japanese name"
  grep -q "$set" "$src/ui/kuvela.6" || fail "the manual page does not name the set $set"
done
# The listing and the manual page name every set in both languages.
for title in $(grep -v -e '^#' -e '^$' "$table" | cut -f4,5); do
  grep -q "$title" "$src/ui/$id.metainfo.xml" || fail "the listing does not name the set $title"
  grep -q "$title" "$src/ui/kuvela.6" || fail "the manual page does not name the set $title"
done

for page in "$src/ui/kuvela.6" "$src/ui/kuvela-game.6" "$src/tools/kuvela-tool.6"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The PNG header: width and height, and colour type 6, RGB with alpha.
for size in 16 22 32 48 64 128 256; do
  icon="$src/assets/icons/${size}x${size}/$id.png"
  header=$(od -An -tu1 -j16 -N10 "$icon" | tr -s ' ')
  want=" 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255)) 8 6"
  [ "$header" = "$want" ] || fail "$icon: header$header, wanted${want} (${size}x$size RGBA)"
done
grep -q '<svg' "$src/assets/icons/$id.svg" || fail "no scalable icon"

# Completion: the words a user would get after pressing Tab.
complete_words() {
  bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _kuvela_tool kuvela-tool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " "' _ "$src/tools/kuvela-tool.bash-completion" "$@"
}
expect_completion() {
  local want=$1; shift
  local got
  got=$(complete_words "$@")
  [ "$got" = "$want" ] || fail "completion of '$*': got '$got', wanted '$want'"
}
expect_completion "check" kuvela-tool ch
expect_completion "--help --version check generate judge load retext show solve" kuvela-tool ""
expect_completion "--ascii --cp932 --help --solution" kuvela-tool show --
expect_completion "--pool= --progress-file=" kuvela-tool generate --count=3 --p
expect_completion "--cp932" kuvela-tool check --cp
expect_completion "" kuvela-tool generate --count ""
exit $failed
