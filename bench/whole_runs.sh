#!/usr/bin/env bash
# Whole-program figures under Xvfb, each beside its reference measured in the same run:
# start-up to the first frame, CPU while the title page pulses, resident memory after
# start-up and after every page has been made. The quiz is watched from outside through the
# X server (xdotool) and /proc; nothing in it is changed for the measurement.
#
# Usage: bench/whole_runs.sh [build dir]   (default: build-bench at the repository root)
# REPS (start-up and memory, default 7) and CPU_REPS (default 3) set the repetitions; the
# median is reported.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build-bench}" && pwd)

# Everything runs on a private X server of its own.
if [[ -z "${QUIZ_WHOLE_RUNS_XVFB:-}" ]]; then
    exec env QUIZ_WHOLE_RUNS_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi

export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_AUTO_SCREEN_SCALE_FACTOR

quiz=$build/pages/quiz
bare_window=$build/bench/bare/bare_window
bare_pulse=$build/bench/bare/bare_pulse
reps=${REPS:-7}
cpu_reps=${CPU_REPS:-3}
cpu_seconds=5
for p in "$quiz" "$bare_window" "$bare_pulse"; do
    [[ -x $p ]] || { echo "missing $p: build with -DQUIZ_BUILD_BENCHMARKS=ON" >&2; exit 1; }
done

# Captions and click points (pixels in the client area: twips / 15) from the page sources,
# and the walk through the questions from the routing table.
eval "$(python3 - "$repo" <<'PY'
import json, re, sys, pathlib
repo = pathlib.Path(sys.argv[1])
pages = {}
for f in repo.glob("pages/*/Form*.json"):
    d = json.loads(f.read_text(encoding="utf-8"))
    pages[d["name"]] = d
def centre(page, control):
    r = next(c for c in pages[page]["controls"] if c["name"] == control)["rect"]
    return f'{(r["left"] + r["width"] // 2) // 15} {(r["top"] + r["height"] // 2) // 15}'
def caption(page):
    return "^" + re.escape(pages[page]["caption"]) + "$"
print(f"title_caption='{caption('Form1')}'")
print(f"start_xy='{centre('Form1', 'Command1')}'")
print(f"wrong_caption='{caption('Form4')}'")
print(f"again_xy='{centre('Form4', 'Command2')}'")
print(f"end_caption='{caption('Form18')}'")
routes = re.findall(r'\{(\d+), PageId::(Form\d+), "(\w+)", PageId::(Form\d+), (?:true|false)\}',
                    (repo / "pages/questions/routing.h").read_text())
steps = []
for q, page, box, nxt in routes:
    steps.append(f"'{caption(page)}|{centre(page, box)}|{centre(page, 'Command1')}'")
print("question_steps=(" + " ".join(steps) + ")")
print(f"first_question='{caption(routes[0][1])}'")
print(f"first_ok_xy='{centre(routes[0][1], 'Command1')}'")
PY
)"

now_ns() { date +%s%N; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
clk_tck=$(getconf CLK_TCK)
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# Prints the id of the first viewable window whose name matches, once there is one.
wait_visible() {
    local deadline=$(( $(date +%s) + 20 )) id
    while (( $(date +%s) < deadline )); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
        [[ -n $id ]] && { echo "$id"; return 0; }
    done
    echo "no window matching $1 became viewable" >&2
    return 1
}
click() { # window-name regex, x, y
    local id; id=$(wait_visible "$1")
    xdotool mousemove --sync --window "$id" "$2" "$3" click 1
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# Milliseconds from launch to the first viewable window, and VmRSS (kB) a second later.
startup() { # program, window-name regex
    local t0 t1 pid
    t0=$(now_ns)
    "$1" >/dev/null 2>&1 &
    pid=$!
    wait_visible "$2" >/dev/null
    t1=$(now_ns)
    sleep 1
    echo "$(( (t1 - t0) / 1000 )) $(rss_kb "$pid")" | awk '{printf "%.1f %d\n", $1 / 1000, $2}'
    stop "$pid"
}

# CPU milliseconds per second of wall time used by the process over cpu_seconds.
cpu_rate() { # pid
    local c0 c1 t0 t1
    c0=$(cpu_ticks "$1"); t0=$(now_ns)
    sleep "$cpu_seconds"
    c1=$(cpu_ticks "$1"); t1=$(now_ns)
    awk -v c="$(( c1 - c0 ))" -v hz="$clk_tck" -v ns="$(( t1 - t0 ))" 'BEGIN {printf "%.2f\n", c * 1000 / hz / (ns / 1e9)}'
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "Whole runs under Xvfb: $reps start-ups each, $cpu_reps CPU runs of ${cpu_seconds} s each, medians."

# Start-up and memory after start-up, quiz and bare window taking turns.
for ((i = 0; i < reps; i++)); do
    read -r ms kb < <(startup "$quiz" "$title_caption"); echo "$ms" >>"$tmp/quiz_start"; echo "$kb" >>"$tmp/quiz_rss"
    read -r ms kb < <(startup "$bare_window" '^bare-window$'); echo "$ms" >>"$tmp/bare_start"; echo "$kb" >>"$tmp/bare_rss"
done

# CPU while the title page pulses, shown and then hidden behind question 1, against the bare pulse.
for ((i = 0; i < cpu_reps; i++)); do
    "$quiz" >/dev/null 2>&1 & pid=$!
    wait_visible "$title_caption" >/dev/null; sleep 1
    cpu_rate "$pid" >>"$tmp/quiz_cpu_shown"
    click "$title_caption" $start_xy
    wait_visible "$first_question" >/dev/null; sleep 1
    cpu_rate "$pid" >>"$tmp/quiz_cpu_hidden"
    stop "$pid"

    "$bare_pulse" >/dev/null 2>&1 & pid=$!
    wait_visible '^bare-pulse$' >/dev/null; sleep 1
    cpu_rate "$pid" >>"$tmp/bare_cpu"
    stop "$pid"
done

# Memory once every page has been made: a wrong answer (Form4), start over, then every
# question answered right through to the end page.
for ((i = 0; i < cpu_reps; i++)); do
    "$quiz" >/dev/null 2>&1 & pid=$!
    click "$title_caption" $start_xy
    click "$first_question" $first_ok_xy
    click "$wrong_caption" $again_xy
    click "$title_caption" $start_xy
    for step in "${question_steps[@]}"; do
        IFS='|' read -r name box ok <<<"$step"
        click "$name" $box
        click "$name" $ok
    done
    wait_visible "$end_caption" >/dev/null; sleep 1
    rss_kb "$pid" >>"$tmp/quiz_rss_all"
    stop "$pid"
done

m() { median <"$tmp/$1"; }
verdict() { awk -v ok="$1" 'BEGIN {print ok ? "PASS" : "MISS"}'; }
qs=$(m quiz_start) bs=$(m bare_start)
qr=$(m quiz_rss) br=$(m bare_rss) qa=$(m quiz_rss_all)
qcs=$(m quiz_cpu_shown) qch=$(m quiz_cpu_hidden) bc=$(m bare_cpu)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
le() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b) ? 1 : 0}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

printf '\n%-40s %12s %12s %10s %-16s %s\n' figure quiz reference ratio/diff goal verdict
r=$(ratio "$qs" "$bs")
printf '%-40s %10s ms %9s ms %10s %-16s %s\n' "start-up to first frame" "$qs" "$bs" "${r}x" "<= 1.5x bare" "$(verdict "$(le "$r" 1.5)")"
r=$(ratio "$qcs" "$bc")
printf '%-40s %7s ms/s %7s ms/s %10s %-16s %s\n' "CPU, title page pulsing, shown" "$qcs" "$bc" "${r}x" "<= 1.5x bare" "$(verdict "$(le "$r" 1.5)")"
r=$(ratio "$qch" "$bc")
printf '%-40s %7s ms/s %7s ms/s %10s %-16s %s\n' "CPU, title page pulsing, hidden" "$qch" "$bc" "${r}x" "<= 1.5x bare" "$(verdict "$(le "$r" 1.5)")"
d=$(mb $((qr - br)))
printf '%-40s %10s MB %9s MB %7s MB %-16s %s\n' "RSS after start-up" "$(mb "$qr")" "$(mb "$br")" "+$d" "<= bare + 15 MB" "$(verdict "$(le "$d" 15)")"
d=$(mb $((qa - br)))
printf '%-40s %10s MB %9s MB %7s MB %-16s %s\n' "RSS after every page was made" "$(mb "$qa")" "$(mb "$br")" "+$d" "<= bare + 40 MB" "$(verdict "$(le "$d" 40)")"
