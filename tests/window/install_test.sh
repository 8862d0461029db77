#!/usr/bin/env bash
# Installs the build into a scratch prefix, then runs the installed game from there
# with no display: it must find its own assets, sounds, desktop file and icon; the
# program is installed without its debug information.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in games/sipshop share/applications/sipshop.desktop share/icons/hicolor/scalable/apps/sipshop.svg \
         share/games/sipshop/assets/scenes/MainMenu.json share/games/sipshop/assets/sounds/music/menu.ogg \
         share/games/sipshop/assets/sprites/MainMenu/bg.svg; do
  [ -e "$prefix/$f" ] || { echo "install_test: $f was not installed" >&2; exit 1; }
done
if readelf -S "$prefix/games/sipshop" | grep -q '\.debug_'; then
  echo "install_test: the installed program keeps its debug information" >&2
  exit 1
fi
# Run it from elsewhere, so the source tree's assets cannot be what it finds.
cd "$prefix"
env -u DISPLAY -u WAYLAND_DISPLAY -u SIPSHOP_ASSETS "$prefix/games/sipshop" --screenshot "$prefix/shot.png" --wait 0 >/dev/null
[ -s "$prefix/shot.png" ] || { echo "install_test: no screenshot" >&2; exit 1; }
# The desktop entry starts the installed program.
grep -qx "Exec=$prefix/games/sipshop" "$prefix/share/applications/sipshop.desktop" ||
  { echo "install_test: the desktop entry does not name $prefix/games/sipshop" >&2; exit 1; }
