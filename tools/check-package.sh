#!/usr/bin/env bash
# Builds the Debian package and checks it as a lab would meet it:
#  - desktop-file-validate, appstreamcli and lintian (no errors) on what it ships;
#  - installs it with apt, starts the installed launcher as a non-root member
#    of the group zelmarin under Xvfb with openbox, clicks Search on the demo
#    databases and reads the count box (Ctrl+C copies a message box's text);
#  - edits ZELMARIN.INI and replaces a link by a file of the lab's own, upgrades
#    to a higher version and checks both survived;
#  - purges the package.
# Usage: tools/check-package.sh [BUILD_DIR]   (default: build)
# Needs root (apt, a test user); it leaves the machine as it found it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/x-session.sh
build=${1:-build}
expected_count=" 2"   # the demo's two run databases copied into UserData hold standards

say() { printf '\n== check-package: %s\n' "$*"; }
fail() { printf 'check-package: FAILED: %s\n' "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "run as root (it installs the package and adds a test user)"
./tools/install-deps.sh

say "build the package"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELM_WERROR="${ZELM_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j2 --target search jetdump demo_programdata packaging_files
rm -f "$build"/package/*.deb
cpack --config "$build/CPackConfig.cmake" -B "$build/package" -G DEB >/dev/null
deb=$(ls "$build"/package/zelmarin-search_*.deb)
deb=$(readlink -f "$deb")
echo "$deb"

say "validate what it ships"
desktop-file-validate packaging/org.zelmarin.Search.desktop
appstreamcli validate --no-net packaging/org.zelmarin.Search.metainfo.xml
# Accepted: none at present; the overrides in packaging/debian/lintian-overrides
# say why the program directory lies under /opt.
if ! lintian --fail-on error "$deb" >"$build/package/lintian.txt" 2>&1; then
  cat "$build/package/lintian.txt"
  fail "lintian reports errors"
fi
grep -v '^running with root privileges' "$build/package/lintian.txt" || true

# --- from here on the machine is changed: undo it on every way out --------
user=zelmtest
work=$(mktemp -d)
chmod 755 "$work"
created_user=no
opt_existed=no
[ -e /opt/Zelmarin ] && opt_existed=yes
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q zelmarin-search >/dev/null 2>&1 || true
  if [ "$opt_existed" = no ]; then rm -rf /opt/Zelmarin; fi
  if [ "$created_user" = yes ]; then userdel -r "$user" >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

if dpkg-query -W zelmarin-search >/dev/null 2>&1; then
  fail "zelmarin-search is already installed on this machine; remove it first"
fi

say "install with apt"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
[ -L /usr/bin/zelmarin-search ] || fail "no launcher /usr/bin/zelmarin-search"
[ "$(readlink /opt/Zelmarin/ZELMARIN.INI)" = /etc/zelmarin/ZELMARIN.INI ] ||
  fail "ZELMARIN.INI is not a link to /etc/zelmarin"
dpkg-query -W -f='${Conffiles}\n' zelmarin-search | grep ' /etc/zelmarin/ZELMARIN.INI ' >/dev/null ||
  fail "ZELMARIN.INI is not a configuration file of the package"
[ "$(stat -c '%G %a' /opt/Zelmarin)" = "zelmarin 2775" ] ||
  fail "program directory is $(stat -c '%U:%G %a' /opt/Zelmarin), not root:zelmarin 2775"
zelmarin-search --version | grep '^Zelmarin Search ' >/dev/null || fail "--version"
zelmarin-search --help | grep -x '  /opt/Zelmarin/' >/dev/null || fail "--help does not name /opt/Zelmarin/"
jetdump tables /opt/Zelmarin/STANDARD.MDB >/dev/null || fail "jetdump cannot read STANDARD.MDB"

say "run it as a lab member under Xvfb and openbox"
if ! id "$user" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/bash "$user"
  created_user=yes
fi
usermod -a -G zelmarin "$user"
runtime="$work/runtime"
mkdir -m 700 "$runtime"
chown "$user" "$runtime"
as_user() {
  runuser -u "$user" -- env -i HOME="$(getent passwd "$user" | cut -d: -f6)" \
    PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 "$@"
}

start_x_session as_user

# The installed launcher, as a member of the group (a fresh login gets the
# group; runuser reads the groups anew).
as_user zelmarin-search >"$work/program.log" 2>&1 &
app=$!
pids+=($app)
window=$(wait_for_main_window) || { cat "$work/program.log"; fail "the main window did not appear"; }
[ -d /opt/Zelmarin/UserData ] || fail "the first start made no UserData"
[ "$(stat -c %U /opt/Zelmarin/UserData)" = "$user" ] || fail "UserData not made by the user"

box=$(search_and_wait_for_count_box "$window") ||
  { cat "$work/program.log"; fail "no count box after Search"; }
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
sleep 0.3
xdotool key --clearmodifiers ctrl+c
sleep 0.3
count_text=$(as_user xclip -o -selection clipboard 2>/dev/null || true)
echo "count box: $(echo "$count_text" | tail -1)"
xdotool key --clearmodifiers Return
case "$count_text" in
  *"${expected_count} files matching the conditions specified were found"*) ;;
  *) fail "count box says '$count_text', expected '${expected_count} files matching ...'" ;;
esac

# File > Exit.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+f x
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "File > Exit did not end the program"

say "an upgrade keeps the lab's files"
printf '; edited by the lab\r\n' >>/etc/zelmarin/ZELMARIN.INI
rm /opt/Zelmarin/ELEMENTS.DAT
{ cat /etc/zelmarin/ELEMENTS.DAT; printf '\r\n'; } >/opt/Zelmarin/ELEMENTS.DAT
lab_elements=$(md5sum </opt/Zelmarin/ELEMENTS.DAT)
# The next version: the same package under a higher version number.
dpkg-deb -R "$deb" "$work/next"
sed -i 's/^Version: .*/&.1/' "$work/next/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/next" "$work/next.deb" >/dev/null
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$work/next.deb" >/dev/null
dpkg-query -W -f='${Version}' zelmarin-search | grep '\.1$' >/dev/null || fail "the upgrade did not happen"
grep -q '^; edited by the lab' /opt/Zelmarin/ZELMARIN.INI || fail "the edited ZELMARIN.INI was replaced"
[ -L /opt/Zelmarin/ELEMENTS.DAT ] || fail "ELEMENTS.DAT is no longer a link"
[ "$(md5sum </opt/Zelmarin/ELEMENTS.DAT)" = "$lab_elements" ] || fail "the lab's ELEMENTS.DAT was lost"
[ -d /opt/Zelmarin/UserData ] || fail "the upgrade removed UserData"
[ "$(stat -c "%G %a" /opt/Zelmarin)" = "zelmarin 2775" ] || fail "the upgrade changed the program directory's group or mode"

say "remove"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q zelmarin-search >/dev/null
[ ! -e /usr/bin/zelmarin-search ] || fail "the launcher is still there"
[ ! -e /etc/zelmarin/ZELMARIN.INI ] || fail "the purge left /etc/zelmarin/ZELMARIN.INI"
say "all checks passed"
