#!/usr/bin/env bash
# Installs the amd64 packages into a clean Debian 12 root (debootstrap, minbase) as a user
# would with apt, where only what they depend on is installed; starts the installed
# program there on a private Xvfb and natively on Wayland, on a Weston whose socket lies in
# the root (its window draws the spheres each time); purges them and checks that the
# root's files are as they were before. Then installs an older build of them,
# upgrades it to these, runs the program again and purges them: no file of either build,
# no maintainer script and no dpkg record is left.
# The bootstrapped root and the downloaded packages are cached in WORK/cache.
# Usage: install_upgrade_purge.sh DEBS PREVIOUS WORK   (folders of .debs; needs root)
set -euo pipefail
debs=$(realpath "$1") previous=$(realpath "$2") work=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
arch=$(dpkg --print-architecture)
new=("$debs"/*_"$arch".deb) old=("$previous"/*_"$arch".deb)
[ -e "${new[0]}" ] || { echo "no packages in $debs: run make deb first"; exit 77; }
[ -e "${old[0]}" ] || { echo "no older packages in $previous: run make deb-previous"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap, chroot)"; exit 77; }

source "$here/debian_root.sh"
trap unmount_all EXIT
trap "exit 1" TERM INT
root=$work/root
make_debian_root "$work/cache" "$root"
# The packages as paths inside the root.
mkdir -p "$root/tmp/new" "$root/tmp/old"
cp "${new[@]}" "$root/tmp/new/"
cp "${old[@]}" "$root/tmp/old/"
new=("${new[@]/#"$debs"//tmp/new}") old=("${old[@]/#"$previous"//tmp/old}")

in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }
apt_get() { in_root apt-get -q -y -o APT::Sandbox::User=root "$@" >>"$work/apt.log" 2>&1 \
              || { tail -n 30 "$work/apt.log" >&2; fail "apt-get $*"; }; }
run_installed() {
  bash "$here/../install/run_installed.sh" "$@"
  /usr/bin/python3 "$here/../install/run_installed_on_wayland.py" "$@"
}
version_of() { in_root dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true; }
packages=(vantorel libquorlin1 libquorlin-dev)
# Every path of the root but the ones apt, dpkg and the run itself change.
file_list() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run \
     -o -path ./var/cache -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/log \) \
     -prune -o -print | sort)
}

: >"$work/apt.log"
echo "Installing the packages' dependencies"
apt_get update
# What the new packages depend on, but for each other.
depends=$(for deb in "${new[@]}"; do dpkg-deb -f "$root$deb" Depends; done | tr ',' '\n' \
  | sed 's/^ *//' | grep -vE '^(vantorel|libquorlin)' | sort -u | paste -sd, -)
apt_get satisfy "$depends"
file_list >"$work/before.txt"

echo "Installing the packages, running the program, purging them"
apt_get install "${new[@]}"
run_installed /usr "$root"
apt_get purge "${packages[@]}"
file_list >"$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" || fail "the purge left the root changed (above)"

echo "Upgrading from $(dpkg-deb -f "$root${old[0]}" Version) to $(dpkg-deb -f "$root${new[0]}" Version)"
apt_get install "${old[@]}"
apt_get install "${new[@]}"
for package in "${packages[@]}"; do
  [ "$(version_of "$package")" = "$(dpkg-deb -f "$debs/${package}_"*"_$arch.deb" Version)" ] \
    || fail "$package is at '$(version_of "$package")' after the upgrade"
done
[ -f "$root/usr/share/man/man1/Vantorel.1.gz" ] || fail "no manual page Vantorel(1)"
run_installed /usr "$root"

echo "Purging the upgraded packages"
apt_get purge "${packages[@]}"
for package in "${packages[@]}"; do
  [ -z "$(version_of "$package")" ] || fail "$package is still known to dpkg"
done
leftovers=$(cd "$root/var/lib/dpkg/info" && ls | grep -E '^(vantorel|libquorlin)' || true)
[ -z "$leftovers" ] || fail "dpkg still holds: $leftovers"
while read -r path; do
  [ ! -e "$root/$path" ] && [ ! -L "$root/$path" ] || fail "the purge left $path"
done < <(for deb in "${new[@]}" "${old[@]}"; do dpkg-deb --fsys-tarfile "$root$deb" | tar -t; done \
           | grep -v '/$' | sort -u)
echo "installed, ran, purged, upgraded and purged the packages in a clean Debian 12 root"
