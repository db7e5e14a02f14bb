#!/bin/sh
# Makes the voice-line clips listed in a tab-separated list (default assets/audio/voice-lines.txt):
#
#   file<TAB>language<TAB>text
#   voice/welcome.wav	cs	Vítejte v nácviku.
#
# `file` is relative to the list's folder, `language` an espeak-ng voice ("cs", "sk", "en").
# Each clip is spoken by espeak-ng, then made mono 16-bit 16 kHz by sox, which keeps the files small.
# A clip is only remade when its line changed: the line is kept beside the clip as <file>.line, so
# running the script again rewrites nothing. Lines starting with '#' and empty lines are skipped.
#
# usage: scripts/make-voice-clips.sh [LIST] [--force]
set -eu

list=
force=0
for arg in "$@"; do
    case "$arg" in
        --force) force=1 ;;
        -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) list=$arg ;;
    esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
[ -n "$list" ] || list="$root/assets/audio/voice-lines.txt"
[ -f "$list" ] || { echo "make-voice-clips: no list file: $list" >&2; exit 2; }
for tool in espeak-ng sox; do
    command -v "$tool" >/dev/null 2>&1 || { echo "make-voice-clips: $tool is not installed" >&2; exit 2; }
done

base=$(cd "$(dirname "$list")" && pwd)
tab=$(printf '\t')
made=0
kept=0
lineno=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

while IFS= read -r line || [ -n "$line" ]; do
    lineno=$((lineno + 1))
    line=$(printf '%s' "$line" | tr -d '\r')
    case "$line" in ''|'#'*) continue ;; esac
    file=${line%%"$tab"*}
    rest=${line#*"$tab"}
    lang=${rest%%"$tab"*}
    text=${rest#*"$tab"}
    if [ "$file" = "$line" ] || [ "$lang" = "$rest" ] || [ -z "$file" ] || [ -z "$lang" ] || [ -z "$text" ]; then
        echo "make-voice-clips: $list:$lineno: expected file<TAB>language<TAB>text" >&2
        exit 1
    fi
    case "$file" in /*|*..*) echo "make-voice-clips: $list:$lineno: '$file' must stay inside $base" >&2; exit 1 ;; esac
    out="$base/$file"
    stamp="$out.line"
    if [ "$force" -eq 0 ] && [ -f "$out" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$lang$tab$text" ]; then
        kept=$((kept + 1))
        continue
    fi
    mkdir -p "$(dirname "$out")"
    espeak-ng -v "$lang" -w "$tmp/raw.wav" -- "$text"
    # --no-dither and a small headroom keep the output byte-identical between runs and unclipped.
    sox -V1 --no-dither "$tmp/raw.wav" -r 16000 -c 1 -b 16 "$tmp/clip.wav" gain -n -1
    mv "$tmp/clip.wav" "$out"
    printf '%s' "$lang$tab$text" > "$stamp"
    echo "made $file"
    made=$((made + 1))
done < "$list"

echo "voice clips: $made made, $kept unchanged"
