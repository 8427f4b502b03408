#!/bin/sh
# Checks the game as a Linux user gets it: validates the menu entry and the
# AppStream metainfo of an installation, builds the Debian package, installs
# it, starts the installed game under Xvfb as a user whose home is empty,
# closes it, checks that its files landed in that user's data folder, and
# removes the package and the user again. Expects a configured build/
# folder. Needs root or sudo, and no zelvik package installed: without
# either it fails at once, saying why, rather than test half of it.
set -eu
cd "$(dirname "$0")/.."
repo=$(pwd)
build="$repo/build"
work=$(mktemp -d)
chmod 755 "$work"
user=zelvik-pkgtest
as_root=""
made_user=no
installed=no

cleanup() {
    status=$?
    if [ "$installed" = yes ]; then
        $as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq zelvik >/dev/null || status=1
    fi
    if [ "$made_user" = yes ]; then
        $as_root userdel "$user" || status=1
    fi
    $as_root rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "test-package: $*" >&2
    exit 1
}

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        as_root=sudo
    else
        fail "installing the package needs root or sudo without a password; run it as root"
    fi
fi
if dpkg -s zelvik >/dev/null 2>&1; then
    fail "a zelvik package is installed already; the test installs and purges its own, so remove that one first (apt-get purge zelvik)"
fi

# 1. An installation into a folder: the menu entry and the metainfo validate.
cmake --build "$build" --target zelvik zelvik_icon_files
cmake --install "$build" --prefix "$work/prefix" >/dev/null
desktop="$work/prefix/share/applications/org.example.zelvik2000.Zelvik.desktop"
metainfo="$work/prefix/share/metainfo/org.example.zelvik2000.Zelvik.metainfo.xml"
desktop-file-validate "$desktop" || fail "the menu entry does not validate"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
grep -qx "Exec=\"$work/prefix/bin/zelvik\"" "$desktop" || fail "the menu entry does not name the installed game"
[ -x "$work/prefix/bin/zelvik" ] || fail "cmake --install did not put the game into bin/"
for file in share/man/man6/zelvik.6.gz share/doc/zelvik/copyright share/doc/zelvik/changelog.gz; do
    [ -s "$work/prefix/$file" ] || fail "cmake --install did not install $file"
done
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [ -s "$work/prefix/share/icons/hicolor/$size/apps/zelvik.png" ] || fail "no $size icon"
done
[ -s "$work/prefix/share/icons/hicolor/scalable/apps/zelvik.svg" ] || fail "no scalable icon"

# 2. The Debian package, with dependencies computed by dpkg-shlibdeps.
rm -f "$build"/zelvik_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zelvik_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the package does not depend on Qt"
contents=$(dpkg-deb -c "$deb")
for file in ./usr/games/zelvik ./usr/share/applications/org.example.zelvik2000.Zelvik.desktop \
            ./usr/share/metainfo/org.example.zelvik2000.Zelvik.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/zelvik.png ./usr/share/man/man6/zelvik.6.gz \
            ./usr/share/doc/zelvik/copyright ./usr/share/doc/zelvik/changelog.gz; do
    echo "$contents" | grep -q " $file\$" || fail "the package lacks $file"
done
if echo "$contents" | grep -q ' ./usr/bin/'; then
    fail "the package puts something into /usr/bin; Debian keeps games in /usr/games"
fi
# Debian's own checks: any error fails; the notes left are named in the
# README with their reasons, and none of them is about hardening.
lintian --fail-on error --display-info "$deb" >"$work/lintian.txt" || { cat "$work/lintian.txt"; fail "lintian reports an error in the package"; }
cat "$work/lintian.txt"
if grep -q 'hardening-' "$work/lintian.txt"; then
    fail "lintian finds the game's binary less hardened than Debian's own"
fi

# The game as the package holds it is hardened as Debian's own packages
# are: a position-independent executable, relocations resolved at start and
# then read-only (full RELRO), a stack protector, and fortified libc calls
# (the checked versions, *_chk, where the compiler cannot settle a call's
# bounds itself).
dpkg-deb -x "$deb" "$work/unpacked"
binary="$work/unpacked/usr/games/zelvik"
readelf -h "$binary" | grep -q 'Type: *DYN' || fail "the game is no position-independent executable"
readelf -d "$binary" | grep -q 'FLAGS_1).*PIE' || fail "the game is no position-independent executable"
readelf -d "$binary" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' || fail "the game binds its symbols lazily (no BIND_NOW)"
readelf -lW "$binary" | grep -q 'GNU_RELRO' || fail "the game has no read-only relocations (RELRO)"
readelf --dyn-syms -W "$binary" | grep -q ' __stack_chk_fail' || fail "the game has no stack protector"
# Fortified calls show only where the compiler cannot settle a size itself;
# main's error line (an fprintf) is one today.
readelf --dyn-syms -W "$binary" | grep -Eq ' __[a-z]+_chk@' \
    || fail "the game calls no fortified libc function: built without -D_FORTIFY_SOURCE=2, or no call is left whose size only the run knows (then check the build flags instead)"

# 3. Installed and started as a fresh user.
cp "$deb" "$work/zelvik.deb"
installed=yes
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$work/zelvik.deb" >/dev/null
[ -x /usr/games/zelvik ] || fail "the package did not install /usr/games/zelvik"
grep -qx 'Exec="/usr/games/zelvik"' /usr/share/applications/org.example.zelvik2000.Zelvik.desktop \
    || fail "the installed menu entry does not name /usr/games/zelvik"

if ! id "$user" >/dev/null 2>&1; then
    $as_root useradd --no-create-home --home-dir /nonexistent --shell /bin/sh "$user"
    made_user=yes
fi
home="$work/home"
$as_root mkdir "$home"
$as_root chown "$user" "$home"
cp scripts/game-window.sh "$work/"
cat >"$work/session.sh" <<'SESSION'
set -eu
. "$1/game-window.sh"
cd "$HOME"
/usr/games/zelvik &
pid=$!
window=$(game_main_window "$pid") || { kill "$pid"; echo "no game window" >&2; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key alt+c
game_wait_exit "$pid" || { kill "$pid"; echo "the game did not close" >&2; exit 1; }
SESSION
$as_root runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" sh "$work/session.sh" "$work" \
    || fail "the installed game did not start and close"

data="$home/.local/share/zelvik"
$as_root test -s "$data/Zelvik.dat" || fail "no hall of fame in $data"
$as_root test -s "$data/Zelvik.ini" || fail "no settings in $data"
[ -z "$(ls /usr/games/Zelvik.* 2>/dev/null)" ] || fail "the game wrote into /usr/games"
echo "test-package: the package installs, starts for a new user, and keeps that user's files in $data"
