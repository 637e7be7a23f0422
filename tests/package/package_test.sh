#!/usr/bin/env bash
# The Debian package end to end: builds it from the build folder given with CPack, checks it with
# lintian --pedantic (no error and no warning beyond the package's own overrides), installs it on
# this machine with apt-get, plays 300 passes as a new player (fresh HOME), checks that the save
# and the log went to the player's folder and that nothing under the prefix changed, then removes
# the package and checks that the player's save stays. Leaves the machine as it found it.
# Skips (77) unless asked (AWDN_PACKAGE_TEST=1) and run as root, and when an awdn package is
# already installed here.
set -euo pipefail
build="$(cd "$1" && pwd)"
skip() { echo "skipped: $*"; exit 77; }
# It installs a package on the machine and takes minutes on a busy one, so it runs when asked:
# ./test.sh asks; a developer's ctest skips it.
[ "${AWDN_PACKAGE_TEST:-}" = 1 ] || skip "AWDN_PACKAGE_TEST=1 builds, installs and removes the package (./test.sh sets it)"
[ "$(id -u)" = 0 ] || skip "installing a package needs root"
for tool in cpack apt-get dpkg-shlibdeps flock; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
command -v lintian >/dev/null || { echo "FAILED: lintian is missing (scripts/install-deps.sh)"; exit 1; }
installed() { dpkg-query -W -f='${Status}' awdn 2>/dev/null | grep -q "install ok installed"; }
# One run at a time on this machine, whichever build folder it comes from.
exec 9>/var/lock/awdn-package-test.lock
flock -w 1200 9 || { echo "another package test holds the lock"; exit 1; }
installed && skip "an awdn package is installed on this machine; the test leaves it alone"

work="$(mktemp -d /tmp/awdn-package.XXXXXX)"
chmod 755 "$work"  # apt reads the package as its own user
ours=0
cleanup() {
  if [ "$ours" = 1 ] && installed; then
    apt-get remove -y -q -o DPkg::Lock::Timeout=300 awdn >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

echo "== cpack -G DEB"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/out/awdn_*.deb)"
echo "$(basename "$deb") $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Package Version Architecture Depends
dpkg-deb -c "$deb" | awk '{print $6}' |
  grep -E '^\./usr/(games/awdn|share/(applications|metainfo|man/man6)/.|share/icons/hicolor/[0-9x]+/apps/awdn.png|share/awdn/data/chr/player.rsc$|share/doc/awdn/(copyright|changelog.gz)$)' |
  sort >"$work/contents"
cat "$work/contents"
[ "$(wc -l <"$work/contents")" = 12 ] || fail "the package lacks some of the files above"
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "no library dependencies from shlibdeps"

echo "[${SECONDS}s]"
echo "== lintian --pedantic"
lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lint=$?
grep -v "running with root privileges" "$work/lintian.log" || true
[ "${lint:-0}" = 0 ] || fail "lintian reports errors or warnings"
echo "lintian: no error, no warning ($(grep -c '^[IP]:' "$work/lintian.log" || true) notes)"

echo "[${SECONDS}s]"
echo "== apt-get install ./$(basename "$deb")"
ours=1
apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install"; }
snapshot() {
  find /usr/share/awdn /usr/games/awdn /usr/share/doc/awdn -printf '%p %y %s %m %T@\n' | sort
}
snapshot >"$work/before"
# Started by name, as the menu entry does, on the PATH every user gets (/etc/login.defs).
path="$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs 2>/dev/null)"
path="${path:-/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games}"
exec_line="$(grep '^Exec=' /usr/share/applications/org.awdn.AshenWarden.desktop)"
[ "$exec_line" = "Exec=awdn" ] || fail "the menu entry starts $exec_line"
[ "$(env PATH="$path" sh -c "command -v awdn")" = /usr/games/awdn ] || fail "awdn is not on the PATH $path"

echo "[${SECONDS}s]"
echo "== awdn --headless --frames 300 (fresh HOME, started in an empty folder)"
home="$work/home"
mkdir -p "$home" "$work/start"
(cd "$work/start" && env -i HOME="$home" PATH="$path" SDL_VIDEODRIVER=dummy \
  SDL_AUDIODRIVER=dummy awdn --headless --frames 300) || fail "the installed game did not run"
user="$home/.local/share/awdn"
[ -f "$user/data/save.dat" ] && [ ! -L "$user/data/save.dat" ] || fail "no save.dat in $user/data"
[ "$(stat -c %s "$user/data/save.dat")" = 480 ] || fail "save.dat is not 480 bytes"
[ "$(readlink "$user/data/chr/player.rsc")" = /usr/share/awdn/data/chr/player.rsc ] ||
  fail "data/chr/player.rsc is not a link to the installed file"
[ -z "$(ls -A "$work/start")" ] || fail "the game wrote into the folder it was started in"
echo "player's folder: $(find "$user" -type l | wc -l) links, save.dat $(stat -c %s "$user/data/save.dat") bytes, mode $(stat -c %a "$user")"
# A folder of the player's made a link into the installation: never written through, and the log
# line saying so goes to the player's folder.
rm -r "$user/data/bgm"
ln -s /usr/share/awdn/data/bgm "$user/data/bgm"
(cd "$work/start" && env -i HOME="$home" PATH="$path" SDL_VIDEODRIVER=dummy \
  SDL_AUDIODRIVER=dummy awdn --headless --frames 10) || fail "the second run"
grep -q "data/bgm is not a folder of its own" "$user/awdn.log" || fail "no log line in $user/awdn.log"
[ -z "$(ls -A "$work/start")" ] || fail "the game wrote into the folder it was started in"
echo "awdn.log in the player's folder: $(cat "$user/awdn.log")"
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "files under the prefix changed"
dpkg --verify awdn || fail "dpkg --verify"
echo "nothing under /usr changed (dpkg --verify clean)"
cp "$user/data/save.dat" "$work/save.copy"

echo "[${SECONDS}s]"
echo "== apt-get remove awdn"
apt-get remove -y -q -o DPkg::Lock::Timeout=300 awdn >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get remove"; }
ours=0
installed && fail "still installed"
[ ! -e /usr/games/awdn ] && [ ! -e /usr/share/awdn ] || fail "files left under /usr"
cmp "$user/data/save.dat" "$work/save.copy" || fail "the save changed on removal"
echo "removed; the player's save.dat stays"
echo "package test passed in ${SECONDS}s"
