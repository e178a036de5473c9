#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Runs a command under one of the desktop colour schemes a user may have, through Qt's own
# platform themes, with a configuration folder of its own that is removed afterwards:
#   default      Qt's own colours (no platform theme)
#   kde-dark     KDE's theme reading a Breeze Dark kdeglobals
#   kde-contrast KDE's theme reading a high-contrast kdeglobals: black, white, yellow selection
#   qt6ct-darker qt6ct's "darker" scheme
#   gtk-dark     GTK's Adwaita:dark, through Qt's GTK theme
# The command is told the selection and list colours the scheme gives, in
# QUARNIX_SCHEME_HIGHLIGHT and QUARNIX_SCHEME_BASE, to check that the scheme took.
# usage: with-scheme.sh SCHEME COMMAND [ARGS...]
set -euo pipefail
scheme=${1:?usage: with-scheme.sh SCHEME COMMAND [ARGS...]}
shift
[ $# -gt 0 ] || { echo "usage: with-scheme.sh SCHEME COMMAND [ARGS...]" >&2; exit 2; }

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME KDE_SESSION_VERSION

# kdeglobals COLOURS...: a kdeglobals file of "Group Key=r,g,b" lines.
kdeglobals() {
    local line group key previous=
    for line in "$@"; do
        group=${line%% *}
        key=${line#* }
        [ "$group" = "$previous" ] || printf '[Colors:%s]\n' "$group"
        printf '%s\n' "$key"
        previous=$group
    done >"$config/kdeglobals"
    export QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5
}

case "$scheme" in
default)
    export QUARNIX_SCHEME_HIGHLIGHT="#308cc6" QUARNIX_SCHEME_BASE="#ffffff"
    ;;
kde-dark)
    kdeglobals "Button BackgroundNormal=49,54,59" "Button ForegroundNormal=239,240,241" \
        "Selection BackgroundNormal=61,174,233" "Selection ForegroundNormal=239,240,241" \
        "View BackgroundNormal=35,38,41" "View ForegroundNormal=239,240,241" \
        "View BackgroundAlternate=49,54,59" \
        "Window BackgroundNormal=49,54,59" "Window ForegroundNormal=239,240,241"
    export QUARNIX_SCHEME_HIGHLIGHT="#3daee9" QUARNIX_SCHEME_BASE="#232629"
    ;;
kde-contrast)
    kdeglobals "Button BackgroundNormal=0,0,0" "Button ForegroundNormal=255,255,255" \
        "Selection BackgroundNormal=255,255,0" "Selection ForegroundNormal=0,0,0" \
        "View BackgroundNormal=0,0,0" "View ForegroundNormal=255,255,255" \
        "View BackgroundAlternate=0,0,0" \
        "Window BackgroundNormal=0,0,0" "Window ForegroundNormal=255,255,255"
    export QUARNIX_SCHEME_HIGHLIGHT="#ffff00" QUARNIX_SCHEME_BASE="#000000"
    ;;
qt6ct-darker)
    mkdir -p "$config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
        >"$config/qt6ct/qt6ct.conf"
    export QT_QPA_PLATFORMTHEME=qt6ct QUARNIX_SCHEME_HIGHLIGHT="#12608a" QUARNIX_SCHEME_BASE="#3d3d3d"
    ;;
gtk-dark)
    # Qt 6.4's GTK theme takes the dark colours but keeps its own selection blue; Qt 6.8's takes
    # Adwaita-dark's selection colour too, and another shade for lists.
    highlight="#15539e" base="#323232"
    case $(pkg-config --modversion Qt6Core) in 6.[4-7].*) highlight="#308cc6" base="#242424" ;; esac
    export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark QUARNIX_SCHEME_HIGHLIGHT=$highlight \
        QUARNIX_SCHEME_BASE=$base
    ;;
*)
    echo "with-scheme.sh: no scheme $scheme" >&2
    exit 2
    ;;
esac

"$@"
