# Sourced by the package tests: a clean Debian 12 root (debootstrap, minbase) made once and
# kept as a tar in CACHE, unpacked afresh for each test with /proc, /dev and apt's caches
# mounted in it. Needs root.
#   make_debian_root CACHE ROOT   unpacks a fresh ROOT (what an ended run left there goes)
#   unmount_all                   lets go of every mount made (trap it on EXIT)
mirror=${VANTOREL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
mounts=()

# Removes a root that an ended run may have left with file systems mounted in it: those are
# let go first, and rm stays on the root's own file system (never into a bound /dev).
remove_root() {
  local target
  while read -r target; do umount -l "$target" 2>/dev/null || true
  done < <(awk -v root="$1/" 'index($2, root) == 1 { print $2 }' /proc/mounts | sort -r)
  rm -rf --one-file-system "$1"
}

unmount_all() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || true; done
  mounts=()
}

bind() { mount --bind "$1" "$2"; mounts+=("$2"); }

make_debian_root() {
  local cache=$1 root=$2
  mkdir -p "$cache/archives/partial" "$cache/lists/partial"
  if [ ! -f "$cache/bookworm-minbase.tar" ]; then
    echo "Bootstrapping a minimal Debian 12 root (cached in $cache)"
    remove_root "$cache/bootstrap"
    debootstrap --variant=minbase bookworm "$cache/bootstrap" "$mirror" >"$cache/debootstrap.log"
    tar -C "$cache/bootstrap" -cf "$cache/bookworm-minbase.tar.part" .
    mv "$cache/bookworm-minbase.tar.part" "$cache/bookworm-minbase.tar"
    remove_root "$cache/bootstrap"
  fi
  remove_root "$root"
  mkdir -p "$root"
  tar -C "$root" -xf "$cache/bookworm-minbase.tar"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"; mounts+=("$root/proc")
  bind /dev "$root/dev"
  bind "$cache/archives" "$root/var/cache/apt/archives"
  bind "$cache/lists" "$root/var/lib/apt/lists"
}
