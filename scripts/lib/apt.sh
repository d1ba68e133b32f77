# SPDX-License-Identifier: MIT
# Sourced by the scripts that need Debian packages: apt_install_missing
# PACKAGE... installs, with apt-get alone, those of the packages that are not
# installed yet, and does nothing (no update, no network) when none is missing.
# Its progress goes to standard output; a caller whose standard output is
# its result sends it elsewhere (apt_install_missing ... >&2).

# The test command's stages run side by side and each installs what it
# needs: they take turns (a lock of their own, since apt-get fails at once
# on apt's), and each looks again once its turn comes.

apt_missing() {
  local p
  apt_missing_packages=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      apt_missing_packages+=("$p")
    fi
  done
  [ ${#apt_missing_packages[@]} -gt 0 ]
}

apt_install_missing() {
  local sudo=""
  apt_missing "$@" || return 0
  (
    flock 7
    apt_missing "$@" || exit 0
    echo "Installing: ${apt_missing_packages[*]}"
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
      "${apt_missing_packages[@]}"
  ) 7>"${TMPDIR:-/tmp}/kuvela-apt-$(id -u).lock"
}
