#!/usr/bin/env bash
# Checks the files that go with the installed game: the desktop entry and the AppStream metainfo
# by their validators, the manual page by groff and at 80 columns, every option of --help in the
# manual page, the changelog's version against the package's, and the icons at their sizes.
# Arguments: the source folder and the build folder.
set -euo pipefail
src="$1"
build="$2"
id=org.awdn.AshenWarden
for tool in desktop-file-validate appstreamcli groff dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)"; exit 77; }
done
echo "desktop-file-validate $id.desktop"
desktop-file-validate "$src/packaging/$id.desktop"
echo "appstreamcli validate --no-net $id.metainfo.xml"
appstreamcli validate --no-net "$build/dist/$id.metainfo.xml"
echo "groff -man -ww -z awdn.6"
warnings="$(groff -t -man -ww -z "$src/packaging/awdn.6" 2>&1)"
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
# As man shows it in a terminal 80 columns wide (MANWIDTH=80): no line, table rows included, wider.
echo "awdn.6 in 80 columns"
wide="$(groff -t -man -Tascii -rLL=78n -rLT=78n "$src/packaging/awdn.6" | sed 's/.\x08//g' |
  awk 'length($0) > 80 { print length($0) " columns: " $0 }')"
[ -z "$wide" ] || { echo "$wide"; exit 1; }
missing=0
for option in $("$build/awdn" --help | grep -o -- '^ *--[a-z-]*'); do
  roff="$(printf '%s' "$option" | sed 's/-/\\-/g')"
  if ! grep -qF -- "$roff" "$src/packaging/awdn.6"; then
    echo "awdn.6 does not describe $option"
    missing=1
  fi
done
[ "$missing" = 0 ]
# The changelog's latest entry names the version the package is built with.
changelog="$(dpkg-parsechangelog -l "$src/packaging/debian/changelog" -S Version 2>&1)"
package="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
echo "changelog version $changelog, package version $package"
[ -n "$package" ] && [ "$changelog" = "$package" ] || { echo "the changelog does not match"; exit 1; }
for size in 32 48 64 128 256; do
  icon="$build/dist/icons/${size}x${size}/apps/awdn.png"
  [ -f "$icon" ] || { echo "no icon $icon"; exit 1; }
  # PNG header: width and height as big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4, $7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || { echo "$icon is ${w}x${h}"; exit 1; }
done
echo "desktop entry, metainfo, manual page and icons are valid"
