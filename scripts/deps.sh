#!/usr/bin/env bash
# Installs the Debian packages a build needs, only those that are missing.
# Usage: scripts/deps.sh run|test|windows|deb|arm64
set -euo pipefail

build=(cmake ninja-build g++ pkg-config libgtk-3-dev libx11-dev libgl-dev libgl1-mesa-dri
       libglu1-mesa-dev libegl-dev libwayland-dev fonts-ipafont-gothic)
# make run: a private X server where there is no display, and xset (x11-xserver-utils),
# which shows and sets the keyboard's lock LEDs that the status bar reflects.
run=(xvfb xauth x11-utils xdotool imagemagick x11-xserver-utils)
test=(python3 libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils xdotool imagemagick
      libglm-dev libeigen3-dev desktop-file-utils appstream appstream-compose gir1.2-gdkpixbuf-2.0
      librsvg2-common clang libclang-rt-14-dev valgrind
      binutils x11-apps at-spi2-core gir1.2-atspi-2.0 python3-gi dbus-daemon openbox weston xwayland
      g++-aarch64-linux-gnu libc6-dev-arm64-cross binutils-aarch64-linux-gnu qemu-user googletest
      man-db)
# The Windows cross build, its tests under Wine (Japanese locale, fonts, a window manager
# on Xvfb), its installer, and icotool, which reads its .ico files in a test.
windows=(cmake ninja-build python3 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
         mingw-w64-x86-64-dev googletest wine wine64 locales fonts-ipafont-gothic
         fonts-ipafont-mincho xvfb xauth x11-utils xdotool imagemagick openbox nsis
         gcc libc6-dev libx11-dev icoutils)
# The Debian packages (built with debhelper, checked with lintian, installed into a
# debootstrap root by the test, their own tests run there by autopkgtest, compared with
# diffoscope), with the cross compilers for the arm64 ones.
deb=(debhelper dpkg-dev fakeroot lintian debootstrap diffoscope-minimal crossbuild-essential-arm64
     autopkgtest)
# The whole program cross-built for arm64 against Debian's multiarch packages, installed
# beside the amd64 ones (the architecture is added first), its tests run under qemu-user;
# librsvg2-common: GTK's theme draws the menus' check marks from SVG.
arm64=(libgtk-3-dev:arm64 libx11-dev:arm64 libgl-dev:arm64 libglu1-mesa-dev:arm64 libgl1-mesa-dri:arm64
       libegl-dev:arm64 libwayland-dev:arm64 librsvg2-common:arm64)

case "${1:-test}" in
  run) wanted=("${build[@]}" "${run[@]}") ;;
  test) wanted=("${build[@]}" "${test[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  deb) wanted=("${build[@]}" "${deb[@]}" "${arm64[@]}") ;;
  arm64) wanted=("${build[@]}" "${test[@]}" "${arm64[@]}") ;;
  *) echo "usage: $0 run|test|windows|deb|arm64" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if [[ " ${missing[*]}" == *:arm64* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo[@]}" dpkg --add-architecture arm64
fi
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
