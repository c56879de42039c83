# Shared by the stages of .ci/run: where the runs work, the commit under
# test, and how a fresh root of a Debian release is made, entered and given a
# clone. Sourced, never run.
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="${CI_WORK:-/var/tmp/tmdemo-ci}"
read -r -a RELEASES <<<"${CI_RELEASES:-bookworm trixie sid}"
COMMIT="$(git -C "$REPO" rev-parse HEAD)"

# What each stage found, a line each: the stages of one stream of .ci/run write
# to a file of their own (CI_SUMMARY), gathered in order at the end.
SUMMARY="${CI_SUMMARY:-$WORK/summary}"

say() { printf '\n=== %s\n' "$*"; }
note() { echo "$*" | tee -a "$SUMMARY"; }

VERSION="$(dpkg-parsechangelog -l "$REPO/debian/changelog" -S Version)"
UPSTREAM="${VERSION%-*}"

# make_root RELEASE DIR [VARIANT [PACKAGES [OPTION...]]]: a minimal root (a
# tarball if DIR ends in .tar) that reaches the package registry through this
# machine's own apt settings (those no package owns: a packaged one would
# clash with the root's own copy), or through the archive CI_MIRROR names. A
# root lives for one run: dpkg need not sync every file it unpacks.
make_root() {
    mmdebstrap --quiet --variant="${3:-minbase}" --include="ca-certificates${4:+,$4}" "${@:5}" \
        --dpkgopt=force-unsafe-io \
        --setup-hook='for f in /etc/apt/apt.conf.d/*; do dpkg -S "$f" >/dev/null 2>&1 || cp "$f" "$1/etc/apt/apt.conf.d/"; done' \
        --customize-hook='printf "127.0.0.1 localhost\n127.0.1.1 %s\n::1 localhost ip6-localhost ip6-loopback\n" "$(hostname)" >"$1/etc/hosts"' \
        "$1" "$2" ${CI_MIRROR:+"$CI_MIRROR"}
}

# in_root DIR SCRIPT: runs SCRIPT with bash inside the root, in a mount
# namespace of its own, so that nothing stays mounted afterwards. With
# CI_BIND=HOST-DIR:ROOT-DIR, a folder of this machine is seen in the root.
in_root() {
    unshare --mount --fork -- bash -euc '
        root=$1 script=$2
        if [ -n "${CI_BIND:-}" ]; then
            mkdir -p "$root${CI_BIND#*:}"
            mount --bind "${CI_BIND%%:*}" "$root${CI_BIND#*:}"
        fi
        mount -t proc proc "$root/proc"
        mount --rbind /sys "$root/sys"
        mount --rbind /dev "$root/dev"
        mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
        mount -t tmpfs tmpfs "$root/dev/shm"
        mount -t tmpfs tmpfs "$root/tmp"
        exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 TERM=dumb CI=true /bin/bash -euo pipefail -c "$script"
    ' in_root "$1" "$2"
}

# clone_into DIR: a clone of the commit under test.
clone_into() {
    git clone --quiet "$REPO" "$1"
    git -C "$1" checkout --quiet "$COMMIT"
}
