#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tabulix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Tabulix's one entry point: installs what is missing, builds, and then
#   ./tabulix.sh run      starts the game
#   ./tabulix.sh test     runs every test
#   ./tabulix.sh sanitize runs every test under the address and undefined-behaviour sanitizers
#   ./tabulix.sh assets   draws the pictures and records the sounds again
#   ./tabulix.sh bench [--rounds N] [--games N] [GAME...]
#                         measures the game beside an empty Qt window and a look-alike of its start window
#   ./tabulix.sh install [PREFIX]  installs the game, its menu entry, icons and manual
#                         (/usr/local), through sudo where you may not write
#   ./tabulix.sh package  makes a Debian package of the game in build-package/package/
set -euo pipefail
cd "$(dirname "$0")"

# What building and playing need, as Debian 12 packages; the sounds go to
# the sound server through libpulse, found with pkgconf.
BUILD_PACKAGES=(g++ cmake ninja-build pkgconf qt6-base-dev libpulse-dev libgl-dev fonts-dejavu-core)
# Qt's own Portuguese words for its buttons and menus, which the build embeds;
# the rest of DejaVu: the condensed cut of DejaVu Sans, in which the message
# panel tells the longest stories whole, and the serif italic of the board's
# handwriting, which the drawing program (built with the rest and run by the
# redraw test) letters it in.
BUILD_PACKAGES+=(qt6-translations-l10n fonts-dejavu-extra)
# The X connection through which the start window asks for a border alone;
# the desktop's opener, xdg-open, which the links run.
BUILD_PACKAGES+=(libxcb1-dev xdg-utils)
# The accessibility test, built with the rest, switches Qt's accessibility on
# the way a screen reader does, through Qt's private headers.
BUILD_PACKAGES+=(qt6-base-private-dev)
# The benchmark, built with the rest, watches the screen through X DAMAGE.
BUILD_PACKAGES+=(libxcb-damage0-dev)
# What the tests need besides: a real X display with a window manager, to end
# the game the way a player does, and tools that click, type and look;
TEST_PACKAGES=(xvfb openbox xdotool x11-utils x11-apps)
# a sound server that records what the game really plays;
TEST_PACKAGES+=(pulseaudio pulseaudio-utils)
# the validators of the desktop entry and the AppStream file;
TEST_PACKAGES+=(desktop-file-utils appstream)
# what builds the Debian package twice from a clone and checks it and the
# licence of every file;
TEST_PACKAGES+=(git dpkg-dev lintian reuse)
# a Wayland compositor that runs without a screen;
TEST_PACKAGES+=(weston qt6-wayland)
# a blind player's desktop: a session bus, the accessibility bus and its
# registry, the Orca screen reader and the speech server it talks to, whose
# dummy voice plays into ALSA's null device.
TEST_PACKAGES+=(dbus-daemon at-spi2-core orca speech-dispatcher speech-dispatcher-audio-plugins)
# What the Debian package is made with: dpkg-shlibdeps finds its dependencies,
# and the last commit's date dates its files.
PACKAGE_PACKAGES=(dpkg-dev git)

BUILD_DIR=${TABULIX_BUILD_DIR:-build}

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing${sudo:+ through sudo}: ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# The build is installed as the user where the user may write, and through
# sudo elsewhere, said before sudo asks for a password.
install_into() {
    local prefix=$1 folder=$1
    while [ ! -e "$folder" ]; do folder=$(dirname "$folder"); done
    if [ -w "$folder" ]; then
        cmake --install "$BUILD_DIR" --prefix "$prefix"
    else
        echo "Installing into $prefix through sudo: $folder is not writable by $(id -un)."
        sudo "$(command -v cmake)" --install "$BUILD_DIR" --prefix "$prefix"
        # The list of installed files that cmake leaves in the build folder
        # stays the user's, or the next install as the user could not write it.
        sudo chown "$(id -u):$(id -g)" "$BUILD_DIR/install_manifest.txt"
    fi
}

# TABULIX_WERROR=ON (as CI sets it) makes every compiler warning an error.
build() {
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${TABULIX_BUILD_TYPE:-RelWithDebInfo}" \
        -DTABULIX_WERROR="${TABULIX_WERROR:-OFF}" "$@"
    cmake --build "$BUILD_DIR"
}

case "${1:-}" in
run)
    install_missing "${BUILD_PACKAGES[@]}"
    build
    exec "$BUILD_DIR/app/tabulix"
    ;;
test)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
    ;;
assets)
    install_missing "${BUILD_PACKAGES[@]}"
    build
    "$BUILD_DIR/assets/tabulix-draw-assets" .
    ;;
sanitize)
    # The whole test suite again, built with AddressSanitizer and
    # UndefinedBehaviorSanitizer in a folder of its own: any report fails it.
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    BUILD_DIR=$BUILD_DIR-sanitize
    build -DTABULIX_SANITIZE=ON
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
    ;;
install)
    install_missing "${BUILD_PACKAGES[@]}"
    build
    install_into "${2:-/usr/local}"
    ;;
package)
    install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    # In a folder of its own, without the tests, and with the umask that
    # dpkg-buildpackage sets: the modes of the package's own parts follow it.
    umask 022
    BUILD_DIR=$BUILD_DIR-package
    build -DBUILD_TESTING=OFF
    cmake --build "$BUILD_DIR" --target package
    ;;
bench)
    # The game beside plain Qt programs, on the tests' display, window
    # manager and sound server; the arguments go to the benchmark.
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build
    shift
    "$BUILD_DIR/bench/tabulix-bench" "$@"
    ;;
*)
    echo "usage: $0 run | test | sanitize | assets | bench | install [PREFIX] | package" >&2
    exit 2
    ;;
esac
