#!/usr/bin/env bash
# Saves a picture of Tibbet's window as a person sees it, run under a private X server.
#
#   scripts/shot.sh BINARY OUT.png [HOME] [KEY...]
#
# HOME is a folder copied as the program's home (Documents/Tibbet/..., .config/...); without it
# the program starts as on a new machine. Each KEY is an xdotool key name (Right, ctrl+comma,
# alt+f) sent one after another; the picture is of the window that has the focus after the
# last key, with any menu open over it. Needs xvfb, xdotool, imagemagick and x11-utils (bash
# scripts/deps.sh installs them).
set -euo pipefail
bin=${1:?usage: shot.sh BINARY OUT.png [HOME] [KEY...]}
out=${2:?usage: shot.sh BINARY OUT.png [HOME] [KEY...]}
template=${3:-}
shift 2
[ $# -gt 0 ] && shift

home=$(mktemp -d)
[ -n "$template" ] && cp -a "$template"/. "$home"/
mkdir -p "$home/Documents" "$home/.config" "$home/run"
chmod 700 "$home/run"

# A free display number: the first with no X socket.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT
export DISPLAY=":$n"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb \
  "$bin" >"$home/tibbet.log" 2>&1 &
app=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | tail -n1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
if [ -z "$window" ]; then
    echo "shot.sh: no window appeared; the program said:" >&2
    cat "$home/tibbet.log" >&2
    exit 1
fi
sleep 1
xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.7
done
sleep 0.5
# A menu is a window of its own over the focused one, which a grab of the focused window alone
# shows as a black box: the picture is taken from the whole screen, cut to the focused window
# and the program's menus open over it.
focus=$(xdotool getwindowfocus)
left=99999 top=99999 right=0 bottom=0
for w in "$focus" $(xdotool search --onlyvisible --pid "$app" 2>/dev/null || true); do
    info=$(xwininfo -id "$w")
    [ "$w" = "$focus" ] || grep -q 'Override Redirect State: yes' <<<"$info" || continue
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    r=$((x + $(awk '/Width:/ {print $2}' <<<"$info")))
    b=$((y + $(awk '/Height:/ {print $2}' <<<"$info")))
    left=$((x < left ? x : left)) top=$((y < top ? y : top))
    right=$((r > right ? r : right)) bottom=$((b > bottom ? b : bottom))
done
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out"
# Exported files stay with the caller when asked for (readme_pictures.sh reads the HTML page).
if [ -n "${SHOT_KEEP_DOCUMENTS:-}" ]; then
    rm -rf "$SHOT_KEEP_DOCUMENTS"
    cp -a "$home/Documents" "$SHOT_KEEP_DOCUMENTS"
fi
echo "$out"
