#!/usr/bin/env bash
# Installs the build into a scratch prefix, then runs the installed game from there
# with no display: it must find its own assets, sounds, desktop file and icon.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/sipshop share/applications/sipshop.desktop share/icons/hicolor/scalable/apps/sipshop.svg \
         share/sipshop/assets/scenes/MainMenu.json share/sipshop/assets/sounds/music/menu.ogg \
         share/sipshop/assets/sprites/MainMenu/bg.svg; do
  [ -e "$prefix/$f" ] || { echo "install_test: $f was not installed" >&2; exit 1; }
done
# Run it from elsewhere, so the source tree's assets cannot be what it finds.
cd "$prefix"
env -u DISPLAY -u WAYLAND_DISPLAY -u SIPSHOP_ASSETS "$prefix/bin/sipshop" --screenshot "$prefix/shot.png" --wait 0 >/dev/null
[ -s "$prefix/shot.png" ] || { echo "install_test: no screenshot" >&2; exit 1; }
grep -q '^Exec=sipshop$' "$prefix/share/applications/sipshop.desktop"
