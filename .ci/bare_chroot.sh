#!/usr/bin/env bash
# Runs .ci/run STEP... in a bare Debian made anew by debootstrap (minbase)
# from this machine's own apt source, in a fresh clone of HEAD: nothing is
# installed there but what .ci/run installs itself, so a pass shows that
# those steps' package lists are whole. The machine's certificates go in
# beside the chroot's own, for a proxy that the machine trusts. It fetches
# the base system each time, so it is no step of CI.
#   usage: .ci/bare_chroot.sh [STEP...]   (as root; works in build/bare-chroot/,
#                                          in a folder named for the steps)
set -euo pipefail
cd "$(dirname "$0")/.."
steps=${*:-all}
root=$(realpath -m "build/bare-chroot/${steps// /+}")
sources=/etc/apt/sources.list.d/debian.sources
[ -r "$sources" ] || { echo "bare_chroot: no $sources to take the Debian mirror from" >&2; exit 1; }
mirror=$(sed -n 's/^URIs: *//p' "$sources" | head -n 1)
suite=$(sed -n 's/^Suites: *//p' "$sources" | head -n 1 | cut -d ' ' -f 1)

unmount() {
  local point
  for point in "$root/dev/shm" "$root/proc"; do
    if mountpoint -q "$point"; then umount "$point"; fi
  done
}
unmount
rm -rf "$root"
mkdir -p "$(dirname "$root")"
trap unmount EXIT
start=$SECONDS
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -n 20 "$root.debootstrap.log" >&2; exit 1; }
echo "bare_chroot: $suite from $mirror in $((SECONDS - start)) s"
rm -f "$root/etc/apt/sources.list"
cp "$sources" "$root/etc/apt/sources.list.d/"
cp /etc/resolv.conf "$root/etc/"
cp /etc/ssl/certs/ca-certificates.crt "$root/etc/machine-ca.crt"
mount -t proc proc "$root/proc"
mount -t tmpfs tmpfs "$root/dev/shm"
git clone -q . "$root/root/zonedump"
chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root LANG=C.UTF-8 CI=true NODE_EXTRA_CA_CERTS=/etc/machine-ca.crt \
  bash /root/zonedump/.ci/run "$@"
echo "bare_chroot: passed in $((SECONDS - start)) s"
