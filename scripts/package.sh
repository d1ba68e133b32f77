#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package dist/kuvela_VERSION_ARCH.deb with debhelper,
# from a copy of the source tree (the checkout stays as it is), after
# installing with apt-get what the build needs. The build's output goes to
# standard error; standard output gets the package's path alone.
#
#   KUVELA_PACKAGE_JOBS  parallel build jobs (default: all processors)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib/apt.sh"

packages=(build-essential debhelper dpkg-dev fakeroot lintian
  cmake ninja-build pkg-config qt6-base-dev libgl-dev libpulse-dev libsndfile1-dev)
apt_install_missing "${packages[@]}" >&2

work=$(mktemp -d /tmp/kuvela-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude=./dist --exclude=./out -cf - . |
  tar -C "$work/src" -xf -
(
  cd "$work/src"
  DEB_BUILD_OPTIONS="parallel=${KUVELA_PACKAGE_JOBS:-$(nproc)}" dpkg-buildpackage -b -us -uc
) >&2
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="kuvela_${version}_${arch}.deb"
mkdir -p "$root/dist"
cp "$work/$deb" "$root/dist/$deb"
echo "$root/dist/$deb"
