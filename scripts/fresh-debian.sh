#!/usr/bin/env bash
# Runs the README's two commands on a fresh Debian root, as a newcomer's
# machine would: debootstrap a minimal RELEASE (bookworm, trixie) into
# ROOT, clone this repository into it and run `make play` (headless: no
# display there) and then `make test` inside a chroot, timing each.
# As root. NPROC limits the cores (e.g. 2, as the smallest machine);
# STEPS picks the commands (default "play test").
#   scripts/fresh-debian.sh RELEASE [ROOT]
set -euo pipefail
release=${1:?usage: scripts/fresh-debian.sh bookworm|trixie [ROOT]}
root=${2:-/var/tmp/terminus-roots/$release}
mirror=${MIRROR:-http://deb.debian.org/debian}
here=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian: run as root (debootstrap and chroot)"; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-debian: apt-get install debootstrap"; exit 1; }

if [ ! -x "$root/usr/bin/apt-get" ]; then
  echo "fresh-debian: debootstrap $release into $root"
  debootstrap --variant=minbase "$release" "$root" "$mirror" > "$root.debootstrap.log" 2>&1 ||
    { tail -5 "$root.debootstrap.log"; exit 1; }
fi

mounts=(proc sys dev dev/pts)
cleanup() { for ((i=${#mounts[@]}-1; i>=0; i--)); do umount -l "$root/${mounts[$i]}" 2>/dev/null || true; done; }
trap cleanup EXIT
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The newcomer's clone: what is committed, nothing of this work tree's builds.
rm -rf "$root/root/terminus"
git clone -q "$here" "$root/root/terminus"

inside() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 bash -c "$1"; }
# make itself is the one thing the README asks for before its commands.
inside "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends make ca-certificates > /dev/null"
cores=${NPROC:-$(nproc)}
run() {
  local start=$SECONDS
  if inside "cd /root/terminus && taskset -c 0-$((cores - 1)) make $1 JOBS=$cores" > "$root.$1.log" 2>&1; then
    echo "fresh-debian: $release: make $1 passed in $((SECONDS - start)) s on $cores cores"
  else
    echo "fresh-debian: $release: make $1 FAILED after $((SECONDS - start)) s (log: $root.$1.log)"; tail -20 "$root.$1.log"; return 1
  fi
}
for step in ${STEPS:-play test}; do run "$step"; done
