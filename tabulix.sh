#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tabulix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Tabulix's one entry point: installs what is missing, builds, and then
#   ./tabulix.sh run      starts the game
#   ./tabulix.sh test     runs every test
#   ./tabulix.sh test --quick  runs the tests that need no server of their own and no
#                         package build (CTest labels rules, windows, files), in seconds
#   ./tabulix.sh sanitize runs every test under the address and undefined-behaviour sanitizers
#   ./tabulix.sh assets   draws the pictures and records the sounds again
#   ./tabulix.sh bench [--rounds N] [--games N] [GAME...]
#                         measures the game beside an empty Qt window and a look-alike of its start window
#   ./tabulix.sh install [PREFIX]  installs the game, its menu entry, icons and manual
#                         (/usr/local), through sudo where you may not write
#   ./tabulix.sh uninstall [PREFIX]  removes what install put there
#   ./tabulix.sh package  makes the Debian package of the game (debian/) in
#                         build-package/package/
#   ./tabulix.sh lint [FILE...]  checks the formatting and runs clang-tidy, over every
#                         C++ file or the files named
set -euo pipefail
cd "$(dirname "$0")"

# What building and playing the game need, as Debian 12 packages; the
# sounds go to the sound server through libpulse, or PipeWire's own client
# where PipeWire is the server, found with pkgconf.
BUILD_PACKAGES=(g++ cmake ninja-build pkgconf qt6-base-dev libpulse-dev libpipewire-0.3-dev libgl-dev)
BUILD_PACKAGES+=(fonts-dejavu-core)
# The X library's headers: centring asks the window manager for a window's
# frame where Qt does not know it.
BUILD_PACKAGES+=(libxcb1-dev)
# Qt's own Portuguese words for its buttons and menus, which the build embeds;
# the rest of DejaVu: the condensed cut of DejaVu Sans, in which the message
# panel tells the longest stories whole, and the serif italic of the board's
# handwriting, which the drawing program letters it in.
BUILD_PACKAGES+=(qt6-translations-l10n fonts-dejavu-extra)
# The desktop's opener, xdg-open, which the links run.
BUILD_PACKAGES+=(xdg-utils)
# dpkg-buildflags, whose hardening the game that a player builds and runs
# gets, as the package does.
BUILD_PACKAGES+=(dpkg-dev)
# Qt's private headers, through which the game follows a screen reader
# switched on while it runs (the game builds without them, and then finds a
# reader from its next start).
BUILD_PACKAGES+=(qt6-base-private-dev)
# What the tests and the tools build with besides: the benchmark watches the
# screen through X DAMAGE (the accessibility test switches Qt's
# accessibility on through the private headers the game has already).
TOOL_PACKAGES=(libxcb-damage0-dev)
# What the tests need besides: a real X display with a window manager, to end
# the game the way a player does, and tools that click, type and look;
TEST_PACKAGES=(xvfb openbox xdotool x11-utils x11-apps)
# a sound server that records what the game really plays: PulseAudio, and
# PipeWire with its pulse server and session manager, which wants a session
# bus of its own;
TEST_PACKAGES+=(pulseaudio pulseaudio-utils)
TEST_PACKAGES+=(pipewire-bin pipewire-pulse wireplumber dbus-daemon)
# the validators of the desktop entry and the AppStream file;
TEST_PACKAGES+=(desktop-file-utils appstream)
# what builds the Debian package twice from a clone (debhelper, which the
# package's own command installs too) and checks it and the licence of
# every file;
TEST_PACKAGES+=(git dpkg-dev debhelper build-essential lintian reuse)
# a Wayland compositor that runs without a screen;
TEST_PACKAGES+=(weston qt6-wayland)
# The desktops players use, each tried in a session of its own: Xfce's and
# KDE's window managers (KDE's with its Breeze frames), GNOME's mutter on X11
# and as a headless Wayland compositor with its X server, the session bus
# that KWin and mutter want, and the tool that asks a window manager to close
# a window as Alt+F4 does;
TEST_PACKAGES+=(xfwm4 kwin-x11 kwin-style-breeze mutter xwayland dbus-daemon wmctrl)
# the default sans serif of Plasma, of GNOME, and Liberation Sans, under
# which the windows are tried besides DejaVu Sans;
TEST_PACKAGES+=(fonts-noto-core fonts-cantarell fonts-liberation2)
# a dark scheme through Qt's GTK platform theme, for trying the game by hand
# (QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark);
TEST_PACKAGES+=(qt6-gtk-platformtheme gnome-themes-extra)
# a blind player's desktop: a session bus, the accessibility bus and its
# registry, the Orca screen reader and the speech server it talks to, whose
# dummy voice plays into ALSA's null device.
TEST_PACKAGES+=(at-spi2-core orca speech-dispatcher speech-dispatcher-audio-plugins)
# Where the releases differ: Plasma 6 (Debian 13) keeps KWin's shortcuts,
# Alt+F4 among them, in a daemon of its own that KWin no longer brings.
DEBIAN_RELEASE=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ "$DEBIAN_RELEASE" = bookworm ] || TEST_PACKAGES+=(kglobalacceld)
# The checks of the code's form: clang-format, and clang-tidy with its
# parallel runner.
LINT_PACKAGES=(clang-format clang-tidy)
# What the Debian package is made with: dpkg-buildpackage and debhelper,
# build-essential, which dpkg-buildpackage wants of every build, and git,
# which says what of the folder is the source.
PACKAGE_PACKAGES=(dpkg-dev debhelper build-essential git)

# The builds are CMakePresets.json's (default, game, sanitize, package), so
# that `cmake --preset`, Qt Creator and VS Code make the same ones; each in
# its own folder: build/, or build-game/ and so on beside it.
BUILD_DIR=${TABULIX_BUILD_DIR:-build}

# Another apt or dpkg (a new machine's own unattended upgrades, a second
# terminal) holds the package system's locks for a while: the install waits
# for it, saying so, up to ten minutes, rather than fail at once. apt waits by
# itself for the dpkg locks when told (DPkg::Lock::Timeout), not for the lock
# of its package lists, so the locks are looked at here first.
APT_WAIT_SECONDS=600
APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# Whether a process holds one of the locks, read from the kernel's table of
# locks (device and inode), which needs no privileges.
apt_busy() {
    local lock device
    for lock in "${APT_LOCKS[@]}"; do
        [ -e "$lock" ] || continue
        device=$(printf '%02x:%02x:%s' "$(stat -c %Hd "$lock")" "$(stat -c %Ld "$lock")" "$(stat -c %i "$lock")")
        awk -v id="$device" '$2 == "->" { next } { for (i = 1; i <= NF; ++i) if ($i == id) found = 1 } END { exit !found }' \
            /proc/locks && return 0
    done
    return 1
}

wait_for_apt() {
    apt_busy || return 0
    echo "Another apt or dpkg is running: waiting up to $((APT_WAIT_SECONDS / 60)) minutes for it to finish."
    local waited=0
    while apt_busy; do
        if ((waited >= APT_WAIT_SECONDS)); then
            echo "Another apt or dpkg is still running after $((APT_WAIT_SECONDS / 60)) minutes; try again once it has finished." >&2
            return 1
        fi
        sleep 5
        waited=$((waited + 5))
    done
}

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
    wait_for_apt
    local wait=(-o "DPkg::Lock::Timeout=$APT_WAIT_SECONDS")
    "${sudo[@]}" apt-get "${wait[@]}" update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y --no-install-recommends "${missing[@]}"
}

# Runs a command that writes under a folder as the user where the user may
# write there, and through sudo elsewhere, said before sudo asks for a
# password.
as_writer_of() {
    local target=$1 folder=$1
    shift
    while [ ! -e "$folder" ]; do folder=$(dirname "$folder"); done
    if [ -w "$folder" ]; then
        "$@"
    else
        echo "Writing into $target through sudo: $folder is not writable by $(id -un)."
        sudo "$(command -v "$1")" "${@:2}"
    fi
}

# An install's prefix as an absolute path of one line, the form the record
# of the install keeps.
absolute_prefix() {
    [[ $1 != *$'\n'* ]] || { echo "An install's folder is one line: $1" >&2; return 1; }
    realpath -m -- "$1"
}

# What an install into a prefix put there, one "file PATH" or "folder PATH"
# a line: every file, and the folders that did not exist before it. It stays
# in the build folder, named for the prefix, for the uninstall.
install_record() {
    printf '%s/installed%s.txt' "$BUILD_DIR" "${1//\//_}"
}

# Installs the build into prefix, stripped, and records what it put there.
# The files and folders are known first from an install into a folder of the
# build's own; a second install over the first keeps the folders the first
# one made.
install_into() {
    local prefix=$1 record stage folder path
    local lines=()
    record=$(install_record "$prefix")
    stage=$(realpath -m -- "$BUILD_DIR/staged")
    rm -rf "$stage"
    DESTDIR=$stage cmake --install "$BUILD_DIR" --prefix "$prefix" --strip >/dev/null
    [ ! -f "$record" ] || mapfile -t lines < <(grep '^folder ' "$record")
    folder=$prefix
    while [ ! -e "$folder" ]; do
        lines+=("folder $folder")
        folder=$(dirname "$folder")
    done
    while IFS= read -r -d '' path; do
        if [ -d "$stage$prefix/$path" ]; then
            [ -e "${prefix%/}/$path" ] || lines+=("folder ${prefix%/}/$path")
        else
            lines+=("file ${prefix%/}/$path")
        fi
    done < <(cd "$stage$prefix" && find . -mindepth 1 -printf '%P\0')
    as_writer_of "$prefix" cmake --install "$BUILD_DIR" --prefix "$prefix" --strip
    # The list of installed files that cmake leaves in the build folder
    # stays the user's, or the next install as the user could not write it.
    [ -O "$BUILD_DIR/install_manifest.txt" ] || sudo chown "$(id -u):$(id -g)" "$BUILD_DIR/install_manifest.txt"
    printf '%s\n' "${lines[@]}" | sort -u >"$record"
}

# Removes what the recorded install into prefix put there: its files, then
# the folders it made, where nothing else has come into them since.
uninstall_from() {
    local prefix=$1 record kind path
    local files=() folders=()
    record=$(install_record "$prefix")
    if [ ! -f "$record" ]; then
        echo "No install into $prefix is recorded in $BUILD_DIR: nothing to remove." >&2
        return 1
    fi
    while IFS=' ' read -r kind path; do
        if [ "$kind" = file ]; then
            files+=("$path")
        elif [ -d "$path" ]; then
            folders+=("$path")
        fi
    done <"$record"
    ((${#files[@]} == 0)) || as_writer_of "$prefix" rm -f -- "${files[@]}"
    # Sorted backwards, a folder comes after the folders inside it.
    mapfile -t folders < <(((${#folders[@]} == 0)) || printf '%s\n' "${folders[@]}" | sort -r)
    ((${#folders[@]} == 0)) || as_writer_of "$prefix" rmdir --ignore-fail-on-non-empty -- "${folders[@]}"
    rm -f "$record"
    echo "Removed from $prefix: ${#files[@]} files and the folders the install made."
}

# Debian's hardening as the package gets it (debian/rules), for the game a
# player builds: the stack protector, fortified functions and full RELRO
# with BIND_NOW, on Debian's compiler, whose executables are PIE. Told at
# every configure, the build folder's cache takes them even where it was
# made without.
hardening_options() {
    local flag flags=()
    for flag in CPPFLAGS CXXFLAGS LDFLAGS; do
        flags+=("$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$flag")")
    done
    printf '%s\n' "-DCMAKE_CXX_FLAGS=${flags[0]} ${flags[1]}" "-DCMAKE_EXE_LINKER_FLAGS=${flags[2]}"
}

# Configures with the preset named first, in $BUILD_DIR, and builds.
# TABULIX_WERROR=ON (as CI sets it) makes every compiler warning an error.
build() {
    local preset=$1
    shift
    cmake --preset "$preset" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${TABULIX_BUILD_TYPE:-RelWithDebInfo}" \
        -DTABULIX_WERROR="${TABULIX_WERROR:-OFF}" "$@"
    cmake --build "$BUILD_DIR"
}

# The Debian package, made by dpkg-buildpackage from debian/ in a copy of
# the source: it writes the packages beside the folder it builds in, here
# $BUILD_DIR-package/, from where they go to its package/ folder. The copy
# holds what git holds, uncommitted changes and new files included, and no
# build folder, with the modes that dpkg-buildpackage's umask gives, whoever
# builds.
make_package() {
    local folder=$BUILD_DIR-package name version path
    name=$(dpkg-parsechangelog --show-field Source)
    version=$(dpkg-parsechangelog --show-field Version)
    umask 022
    rm -rf "$folder"
    mkdir -p "$folder/$name-$version" "$folder/package"
    git ls-files -z --cached --others --exclude-standard \
        | while IFS= read -r -d '' path; do
            [ ! -e "$path" ] || printf '%s\0' "$path"
        done \
        | tar --create --null --files-from=- \
        | tar --extract --no-same-permissions --directory "$folder/$name-$version"
    (cd "$folder/$name-$version" && dpkg-buildpackage -us -uc --jobs-try="${CMAKE_BUILD_PARALLEL_LEVEL:-auto}")
    find "$folder" -maxdepth 1 -type f -exec mv -t "$folder/package" {} +
}

# Every tracked C++ file as .clang-format writes it; then clang-tidy over
# each source file with the build's compiler flags (.clang-tidy), its
# findings in the game's own headers included. Either fails on the first
# difference or finding.
lint() {
    local files=("$@")
    ((${#files[@]})) || mapfile -t files < <(git ls-files '*.cpp' '*.h')
    clang-format --dry-run -Werror "${files[@]}"
    echo "Formatting: ${#files[@]} files as .clang-format writes them."
    local folders sources=()
    folders=$(git ls-files '*.cpp' '*.h' | cut -d/ -f1 | sort -u | paste -sd'|')
    for file in "${files[@]}"; do
        if [[ $file == *.cpp ]]; then
            sources+=("$(realpath "$file" | sed 's/[].[^$*+?(){}|\\]/\\&/g')")
        fi
    done
    if ((${#sources[@]} == 0)); then
        echo "clang-tidy: not run, for no source file was named: a header is checked through the" \
            "source files that include it (./tabulix.sh lint, or name them)."
        return 0
    fi
    build default
    # A header is reached from the top of the tree or through the include
    # root of the library it belongs to. The runner's colours are dropped,
    # and its lines for each file that had nothing to say.
    run-clang-tidy -quiet -p "$BUILD_DIR" -j "$(nproc)" \
        -header-filter="^($PWD/|.*/include-roots/[^/]+/)($folders)/" \
        "^($(IFS='|'; echo "${sources[*]}"))\$" \
        2>&1 | sed 's/\x1b\[[0-9;]*m//g' | { grep -v -e '^clang-tidy-[0-9]* ' -e '^[0-9]* warnings\? generated\.$' || true; }
    echo "clang-tidy: no finding in ${#sources[@]} source files."
}

case "${1:-}" in
run)
    install_missing "${BUILD_PACKAGES[@]}"
    BUILD_DIR=$BUILD_DIR-game
    mapfile -t hardening < <(hardening_options)
    build game "${hardening[@]}"
    exec "$BUILD_DIR/app/tabulix"
    ;;
test)
    install_missing "${BUILD_PACKAGES[@]}" "${TOOL_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build default
    selection=all
    [ "${2:-}" != --quick ] || selection=quick
    ctest --preset "$selection" --test-dir "$BUILD_DIR" -j "$(nproc)"
    ;;
assets)
    install_missing "${BUILD_PACKAGES[@]}" "${TOOL_PACKAGES[@]}"
    build default
    "$BUILD_DIR/assets/tabulix-draw-assets" .
    ;;
sanitize)
    # The whole test suite again, built with AddressSanitizer and
    # UndefinedBehaviorSanitizer in a folder of its own: any report fails it.
    install_missing "${BUILD_PACKAGES[@]}" "${TOOL_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    BUILD_DIR=$BUILD_DIR-sanitize
    build sanitize
    ctest --preset sanitize --test-dir "$BUILD_DIR" -j "$(nproc)"
    ;;
install)
    prefix=$(absolute_prefix "${2:-/usr/local}")
    install_missing "${BUILD_PACKAGES[@]}"
    BUILD_DIR=$BUILD_DIR-game
    mapfile -t hardening < <(hardening_options)
    build game "${hardening[@]}"
    install_into "$prefix"
    ;;
uninstall)
    prefix=$(absolute_prefix "${2:-/usr/local}")
    BUILD_DIR=$BUILD_DIR-game
    uninstall_from "$prefix"
    ;;
package)
    install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    make_package
    ;;
lint)
    install_missing "${BUILD_PACKAGES[@]}" "${TOOL_PACKAGES[@]}" "${LINT_PACKAGES[@]}"
    shift
    lint "$@"
    ;;
bench)
    # The game beside plain Qt programs, on the tests' display, window
    # manager and sound server; the arguments go to the benchmark.
    install_missing "${BUILD_PACKAGES[@]}" "${TOOL_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build default
    shift
    "$BUILD_DIR/bench/tabulix-bench" "$@"
    ;;
*)
    echo "usage: $0 run | test [--quick] | sanitize | assets | bench | install [PREFIX] | uninstall [PREFIX] | package | lint [FILE...]" >&2
    exit 2
    ;;
esac
