#!/bin/sh
# Installs the Debian packages the game needs, only those that are missing.
#   install-deps.sh             what building and playing need
#   install-deps.sh --package   also what building the Debian package needs
#   install-deps.sh --test      also what the tests and benchmarks need
# Run it as root or as a user with sudo.
set -eu

case "${1:-}" in
    ""|--package|--test) ;;
    *) echo "usage: install-deps.sh [--package | --test]" >&2; exit 2 ;;
esac

# libxcb1-dev, libxcb-randr0-dev and pkg-config: on X11 the game asks the
# window manager for a window's frame, and the desktop for its scale and its
# monitors, before its own window exists.
packages="cmake g++ make pkg-config qt6-base-dev libxcb1-dev libxcb-randr0-dev fonts-liberation"
if [ "${1:-}" = "--package" ] || [ "${1:-}" = "--test" ]; then
    # dpkg-shlibdeps (in dpkg-dev) and file let CPack compute the Debian
    # package's dependencies; without them it quietly leaves Qt out.
    packages="$packages dpkg-dev file"
fi
if [ "${1:-}" = "--test" ]; then
    # GoogleTest and Google Benchmark for the tests and benchmarks; Xvfb,
    # xauth and xdotool run and drive the real game; openbox (a small window
    # manager) and trayer (a notification-area host) let the end-to-end tests
    # minimize it and hide it into the notification area; x11-utils (xprop,
    # xwininfo) reads where the window stands and what its title bar offers;
    # desktop-file-utils and appstream validate the menu entry and the
    # metainfo; lintian checks the Debian package; GNU time reads the peak
    # memory in bench/measure.sh; clang-14 and libclang-rt-14-dev (its sanitizer and libFuzzer runtimes)
    # build the fuzz targets.
    packages="$packages libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool openbox trayer x11-utils"
    packages="$packages desktop-file-utils appstream lintian time"
    packages="$packages clang-14 libclang-rt-14-dev"
    # clang-format and clang-tidy keep every source in the style of
    # .clang-format and free of the slips .clang-tidy looks for
    # (scripts/check-style.sh).
    packages="$packages clang-format clang-tidy"
    # A Wayland session for the end-to-end tests: weston nested in Xvfb
    # with XWayland, and qt6-wayland so that the game can run on native
    # Wayland when it is chosen; dbus-daemon gives the tray test a private
    # session bus with a D-Bus notification area of its own.
    packages="$packages weston xwayland qt6-wayland dbus-daemon"
    # pgrep: test.sh stops what its background checks started when a phase
    # fails.
    packages="$packages procps"
    # xrandr: the monitor test splits one virtual screen into two monitors
    # and takes one away.
    packages="$packages x11-xserver-utils"
    # The window managers of the big desktops for the end-to-end tests
    # (RealDesktopTest), without recommends so that they do not bring their
    # whole desktops (about 215 packages, 95 MB to fetch, 385 MB installed):
    # mutter: GNOME's, headless with its XWayland;
    # kwin-x11: KDE's; kwin-style-breeze: the frame KDE draws (KWin draws none without it);
    # xfwm4: Xfce's.
    desktops="mutter kwin-x11 kwin-style-breeze xfwm4"
fi

missing=""
for package in $packages; do
    if ! dpkg -s "$package" >/dev/null 2>&1; then
        missing="$missing $package"
    fi
done
missing_desktops=""
for package in ${desktops:-}; do
    if ! dpkg -s "$package" >/dev/null 2>&1; then
        missing_desktops="$missing_desktops $package"
    fi
done
[ -z "$missing" ] && [ -z "$missing_desktops" ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "install-deps.sh: missing:$missing; run this as root, or install sudo" >&2
        exit 1
    fi
    sudo="sudo"
fi
echo "Installing:$missing$missing_desktops"
$sudo apt-get update
if [ -n "$missing" ]; then
    # shellcheck disable=SC2086  # the list is meant to split
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y $missing
fi
if [ -n "$missing_desktops" ]; then
    # shellcheck disable=SC2086  # the list is meant to split
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing_desktops
fi
