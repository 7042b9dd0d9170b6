#!/usr/bin/env bash
# Whole-program figures under Xvfb, each beside its reference measured in the same run:
#  - start-up to the first frame, and resident memory a second later, beside a bare window
#    that shows one line of text (so that both load fonts);
#  - making the largest page whose picture shows from the start (Form17) until its first
#    frame, timed inside first_frame_quiz, beside the same window built by hand in plain Qt
#    and timed the same way inside first_frame_plain;
#  - CPU while the title page pulses, shown beside a label recoloured every 16 ms, and hidden
#    (behind question 1) beside an idle window holding one 16 ms timer; CPU time is read in
#    nanoseconds from /proc/PID/task/*/schedstat, every thread of the process summed;
#  - resident memory once every page has been made, beside the bare window.
# The quiz is watched from outside through the X server (xdotool) and /proc; nothing in it is
# changed for the measurement.
#
# Usage: bench/whole_runs.sh [build dir]   (default: build-bench at the repository root)
# REPS (start-ups, default 7), FRAME_REPS (first-frame processes of each side, default 3, each
# timing 25 runs after 5 untimed ones) and CPU_REPS (CPU and all-pages runs, default 3) set
# the repetitions; the median is reported.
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
frame_quiz=$build/bench/first_frame_quiz
frame_plain=$build/bench/bare/first_frame_plain
frame_design=$build/designs/Form17.design
reps=${REPS:-7}
frame_reps=${FRAME_REPS:-3}
cpu_reps=${CPU_REPS:-3}
cpu_seconds=10
for p in "$quiz" "$bare_window" "$bare_pulse" "$frame_quiz" "$frame_plain"; do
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
# Nanoseconds on a CPU so far, summed over the process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%.0f\n", s}'; }
load() { cut -d' ' -f1-3 /proc/loadavg; }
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
    c0=$(cpu_ns "$1"); t0=$(now_ns)
    sleep "$cpu_seconds"
    c1=$(cpu_ns "$1"); t1=$(now_ns)
    awk -v c="$(( c1 - c0 ))" -v ns="$(( t1 - t0 ))" 'BEGIN {printf "%.2f\n", c / 1e6 / (ns / 1e9)}'
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

load_start=$(load)
echo "Whole runs under Xvfb, medians: $reps start-ups each, $frame_reps first-frame processes" \
    "each, $cpu_reps CPU runs of ${cpu_seconds} s each. Load average at the start: $load_start" \
    "($(nproc) cores)."

# Start-up and memory after start-up, quiz and bare window taking turns.
for ((i = 0; i < reps; i++)); do
    read -r ms kb < <(startup "$quiz" "$title_caption"); echo "$ms" >>"$tmp/quiz_start"; echo "$kb" >>"$tmp/quiz_rss"
    read -r ms kb < <(startup "$bare_window" '^bare-window$'); echo "$ms" >>"$tmp/bare_start"; echo "$kb" >>"$tmp/bare_rss"
done

# Making Form17 until its first frame, quiz and plain Qt taking turns; every timed run of
# every process goes into the median.
for ((i = 0; i < frame_reps; i++)); do
    "$frame_quiz" 25 5 >>"$tmp/quiz_frame"
    "$frame_plain" "$frame_design" 25 5 >>"$tmp/plain_frame"
done

# CPU while the title page pulses, shown beside the bare pulse, then hidden behind question 1
# beside the idle window with its one timer.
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
    cpu_rate "$pid" >>"$tmp/bare_cpu_shown"
    stop "$pid"

    "$bare_window" --timer >/dev/null 2>&1 & pid=$!
    wait_visible '^bare-timer$' >/dev/null; sleep 1
    cpu_rate "$pid" >>"$tmp/bare_cpu_hidden"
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
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
le() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b) ? 1 : 0}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

qs=$(m quiz_start) bs=$(m bare_start)
qf=$(m quiz_frame) pf=$(m plain_frame)
qr=$(m quiz_rss) br=$(m bare_rss) qa=$(m quiz_rss_all)
qcs=$(m quiz_cpu_shown) bcs=$(m bare_cpu_shown)
qch=$(m quiz_cpu_hidden) bch=$(m bare_cpu_hidden)

row() { # figure, quiz, reference, unit, ratio or difference, goal, pass
    printf '%-44s %9s %-4s %9s %-4s %9s  %-20s %s\n' "$1" "$2" "$4" "$3" "$4" "$5" "$6" "$(verdict "$7")"
}
printf '\n%-44s %14s %14s %9s  %-20s %s\n' figure quiz reference "" goal verdict
r=$(ratio "$qs" "$bs")
row "start-up to first frame" "$qs" "$bs" ms "${r}x" "<= 1.5x bare window" "$(le "$r" 1.5)"
r=$(ratio "$qf" "$pf")
row "Form17 made, to its first frame" "$qf" "$pf" ms "${r}x" "<= 1.3x plain Qt" "$(le "$r" 1.3)"
r=$(ratio "$qcs" "$bcs")
row "CPU, title page pulsing, shown" "$qcs" "$bcs" ms/s "${r}x" "<= 1.5x label pulse" "$(le "$r" 1.5)"
r=$(ratio "$qch" "$bch")
row "CPU, title page pulsing, hidden" "$qch" "$bch" ms/s "${r}x" "<= 1.5x idle timer" "$(le "$r" 1.5)"
d=$(mb $((qr - br)))
row "RSS after start-up" "$(mb "$qr")" "$(mb "$br")" MB "+$d MB" "<= bare + 15 MB" "$(le "$d" 15)"
d=$(mb $((qa - br)))
row "RSS once every page was made" "$(mb "$qa")" "$(mb "$br")" MB "+$d MB" "<= bare + 15 MB" "$(le "$d" 15)"
echo "Load average at the start: $load_start; at the end: $(load) ($(nproc) cores)."
