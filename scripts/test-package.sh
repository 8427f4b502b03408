#!/bin/sh
# Checks the game as a Linux user gets it: validates the menu entry and the
# AppStream metainfo of an installation, builds the Debian package, installs
# it, starts the installed game under Xvfb as a user whose home is empty,
# closes it, checks that its files landed in that user's data folder, and
# removes the package and the user again. Expects a built build/ folder.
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

# 1. An installation into a folder: the menu entry and the metainfo validate.
cmake --build "$build" --target zelvik zelvik_icon_files
cmake --install "$build" --prefix "$work/prefix" >/dev/null
desktop="$work/prefix/share/applications/org.example.zelvik2000.Zelvik.desktop"
metainfo="$work/prefix/share/metainfo/org.example.zelvik2000.Zelvik.metainfo.xml"
desktop-file-validate "$desktop" || fail "the menu entry does not validate"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
grep -qx "Exec=\"$work/prefix/bin/zelvik\"" "$desktop" || fail "the menu entry does not name the installed game"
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
for file in ./usr/bin/zelvik ./usr/share/applications/org.example.zelvik2000.Zelvik.desktop \
            ./usr/share/metainfo/org.example.zelvik2000.Zelvik.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/zelvik.png; do
    echo "$contents" | grep -q " $file\$" || fail "the package lacks $file"
done

# 3. Installed and started as a fresh user. Needs root (or sudo).
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        as_root=sudo
    else
        echo "test-package: neither root nor sudo; the package was built and checked but not installed"
        exit 0
    fi
fi
if dpkg -s zelvik >/dev/null 2>&1; then
    echo "test-package: a zelvik package is installed already; not touching it"
    exit 0
fi
cp "$deb" "$work/zelvik.deb"
installed=yes
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$work/zelvik.deb" >/dev/null
[ -x /usr/bin/zelvik ] || fail "the package did not install /usr/bin/zelvik"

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
/usr/bin/zelvik &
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
[ -z "$(ls /usr/bin/Zelvik.* 2>/dev/null)" ] || fail "the game wrote into /usr/bin"
echo "test-package: the package installs, starts for a new user, and keeps that user's files in $data"
