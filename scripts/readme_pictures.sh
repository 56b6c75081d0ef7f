#!/usr/bin/env bash
# Makes the README's pictures in docs/: the calendar window with a few entries, the Preferences
# window and the month exported as an HTML page. Builds the program first when needed.
#
#   bash scripts/readme_pictures.sh
#
# Needs what scripts/shot.sh needs, and chromium for the HTML page.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh chromium
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIBBET_TESTS=OFF >/dev/null
cmake --build build-release >/dev/null
bin=build-release/tibbet
mkdir -p docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A home whose default calendar opens at start on this month, with a few entries in it.
home="$work/home"
calendar="$home/Documents/Tibbet/Household"
mkdir -p "$home/.config" "$calendar"
printf '#&%%1#&%%Household' >"$home/.config/Tibbet Prefs.pref"
year=$(date +%Y)
month=$((10#$(date +%m)))
monthName=$(LC_ALL=C date +%B)
days=$(date -d "$year-$month-01 +1 month -1 day" +%d)
declare -A entry=(
    [3]="Piano lesson 4 pm"
    [7]="Dentist 9:30"
    [12]="Grandma's birthday: cake && candles"
    [15]="Bins out"
    [18]="School play"
    [22]="Book club at Sam's"
    [24]="Bake cookies"
    [29]="Bins out"
)
declare -A flag=([7]="255-0-0" [12]="0-0-255" [18]="0-128-0")
{
    printf 'Household\xc2\xae%s\xc2\xae%s\xc2\xae1\xc2\xae%s\xc2\xae\x01' "$year" "$month" "$((10#$days))"
    for d in $(seq 1 "$((10#$days))"); do
        text="$d"
        [ -n "${entry[$d]:-}" ] && text="$d"$'\r'"${entry[$d]}"
        if [ -n "${flag[$d]:-}" ]; then
            printf '%s\x01true\x01%s\x01' "$text" "${flag[$d]}"
        else
            printf '%s\x01false\x01\x01' "$text"
        fi
    done
} >"$calendar/$monthName $year.tib"

bash scripts/shot.sh "$bin" docs/calendar.png "$home"
bash scripts/shot.sh "$bin" docs/preferences.png "$home" ctrl+comma
# File > Export As HTML... (the fourth enabled item below the first), OK in its dialog, then Save
# in the file dialog, which proposes the page in Documents.
SHOT_KEEP_DOCUMENTS="$work/documents" bash scripts/shot.sh "$bin" "$work/dialog.png" "$home" alt+f Down Down Down Down Return Return Return
page=$(find "$work/documents" -maxdepth 1 -name '*.html' | head -n1)
[ -n "$page" ] || { echo "readme_pictures.sh: the HTML export made no page" >&2; exit 1; }
chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/chromium" --hide-scrollbars \
  --window-size=900,720 --screenshot="$PWD/docs/html-page.png" "file://$page" >/dev/null 2>&1

# Fewer colours keep the pictures small.
for p in docs/calendar.png docs/preferences.png docs/html-page.png; do
    convert "$p" -colors 64 -strip "$p"
done
ls -l docs/*.png
