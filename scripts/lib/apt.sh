# SPDX-License-Identifier: MIT
# Sourced by the scripts that need Debian packages: apt_install_missing
# PACKAGE... installs, with apt-get alone, those of the packages that are not
# installed yet, and does nothing (no update, no network) when none is missing.
# Its progress goes to standard output; a caller whose standard output is
# its result sends it elsewhere (apt_install_missing ... >&2).

apt_install_missing() {
  local p missing=() sudo=""
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}
