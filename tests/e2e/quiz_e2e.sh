#!/usr/bin/env bash
# Drives the built quiz in a real X server the way a person would: it finds the pages by their
# window captions, clicks boxes and buttons at the places their page sources store, and checks
# which pages are shown after each step. Every check waits on its condition with a deadline, so
# that a busy machine only makes the run slower.
#
# Usage: quiz_e2e.sh <path to the quiz program> <scenario>
# Needs a display (run it under xvfb-run), xdotool, xwininfo, xprop and ImageMagick.
# QUIZ_E2E_TIMEOUT (seconds, default 20) bounds each wait; QUIZ_E2E_SHOT_DIR receives the
# screenshots taken on failure (default: the temporary directory).

set -u -o pipefail
export LC_ALL=C.UTF-8

usage() {
    echo "usage: $0 <quiz program> <scenario>" >&2
    echo "scenarios: $(declare -F | sed -n 's/^declare -f scenario_//p' | paste -sd' ' -)" >&2
    exit 2
}

QUIZ=${1:-}
SCENARIO=${2:-}

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PAGES_DIR=$HERE/../../pages
TIMEOUT=${QUIZ_E2E_TIMEOUT:-20}
SHOT_DIR=${QUIZ_E2E_SHOT_DIR:-${TMPDIR:-/tmp}}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/quiz-e2e.XXXXXX")
QUIZ_PID=
QUIZ_LOG=$WORK/quiz.log
KEEPER_PID=

# The fifteen question pages in the order of the questions, and the box that holds each right
# answer. This is the routing the quiz must follow, written out here on purpose rather than read
# from the program, so that a wrong row in the program fails the run.
QUESTION_PAGES=(Form2 Form3 Form5 Form6 Form7 Form8 Form9 Form10 Form11 Form12 Form13 Form14 Form15 Form16 Form17)
CORRECT_BOXES=(Check2 Check3 Check4 Check2 Check1 Check4 Check3 Check1 Check2 Check4 Check3 Check4 Check3 Check4 Check2)
TITLE="Тест"
WRONG="Неправильно!"
DONE="Конец"

cleanup() {
    local pid
    for pid in $QUIZ_PID $KEEPER_PID; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
# A test runner that gives up on the run stops it with a signal; the program must not outlive it.
trap 'exit 1' HUP INT TERM

# ---- Pages, captions and stored places -------------------------------------------------------

question() { echo "Вопрос№$1"; }

# The page source of the window that carries a caption, into SOURCE.
source_of() {
    case "$1" in
    "$TITLE") SOURCE=$PAGES_DIR/title/Form1.json ;;
    "$WRONG") SOURCE=$PAGES_DIR/outcome/Form4.json ;;
    "$DONE") SOURCE=$PAGES_DIR/outcome/Form18.json ;;
    Вопрос№*) SOURCE=$PAGES_DIR/questions/${QUESTION_PAGES[$((${1#Вопрос№} - 1))]}.json ;;
    *) fail "no page is captioned \"$1\"" ;;
    esac
    [ -r "$SOURCE" ] || fail "no page source $SOURCE"
}

# The stored rectangle of a control of the page captioned so, in pixels, cut to the page's
# client area (a question page's OK button may reach past it), into BOX_L BOX_T BOX_R BOX_B.
# Twips are 15 to the pixel. Each page source holds one control a line.
declare -A BOX_OF
control_box() {
    local key="$1/$2" line cw ch l t w h r b
    if [ -z "${BOX_OF[$key]:-}" ]; then
        source_of "$1"
        line=$(grep -m1 '"clientArea"' "$SOURCE")
        [[ $line =~ \"width\":\ ([0-9]+),\ \"height\":\ ([0-9]+) ]] || fail "no client area in $SOURCE"
        cw=${BASH_REMATCH[1]} ch=${BASH_REMATCH[2]}
        line=$(grep -m1 "\"name\": \"$2\"" "$SOURCE") || fail "\"$1\" has no control $2 in $SOURCE"
        [[ $line =~ \"rect\":\ \{\"left\":\ ([0-9]+),\ \"top\":\ ([0-9]+),\ \"width\":\ ([0-9]+),\ \"height\":\ ([0-9]+)\} ]] ||
            fail "no rectangle for $2 in $SOURCE"
        l=${BASH_REMATCH[1]} t=${BASH_REMATCH[2]} w=${BASH_REMATCH[3]} h=${BASH_REMATCH[4]}
        r=$((l + w > cw ? cw : l + w))
        b=$((t + h > ch ? ch : t + h))
        BOX_OF[$key]="$((l / 15)) $((t / 15)) $((r / 15)) $((b / 15))"
    fi
    read -r BOX_L BOX_T BOX_R BOX_B <<<"${BOX_OF[$key]}"
}

# ---- Windows of the running program ----------------------------------------------------------

declare -A CAPTION_OF # window id -> caption; a window keeps its caption for its whole life

# Learns the captions of the windows given that were not seen before, and fails when two windows
# share a caption: each page exists once, so a second window with its caption is a second
# instance. A hidden page gives its window back and gets a new one when it is shown again, so a
# window of the same caption that no longer exists is forgotten instead. The captions are
# UTF-8, read from _NET_WM_NAME.
learn_windows() {
    local id name other
    for id in "$@"; do
        [ -n "${CAPTION_OF[$id]:-}" ] && continue
        name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        [ -n "$name" ] || continue
        for other in "${!CAPTION_OF[@]}"; do
            [ "${CAPTION_OF[$other]}" = "$name" ] || continue
            xwininfo -id "$other" >/dev/null 2>&1 && fail "two windows are captioned \"$name\" ($other and $id)"
            unset "CAPTION_OF[$other]"
        done
        CAPTION_OF[$id]=$name
    done
}

# The captions of the program's viewable windows, one a line, sorted, into SHOWN.
read_shown() {
    local id ids
    ids=$(xdotool search --onlyvisible --pid "$QUIZ_PID" 2>/dev/null)
    # shellcheck disable=SC2086 # the ids are words
    learn_windows $ids
    SHOWN=$(for id in $ids; do echo "${CAPTION_OF[$id]:-<window $id without a caption>}"; done | sort)
}

# SHOWN as one line, as the last read found it.
shown_list() {
    local line list=
    while IFS= read -r line; do
        [ -n "$line" ] && list+="${list:+, }\"$line\""
    done <<<"$SHOWN"
    echo "[$list]"
}

# The window id of the page captioned so, into WIN.
window_of() {
    local id pass
    for pass in cached all; do
        if [ $pass = all ]; then
            # shellcheck disable=SC2046 # the ids are words
            learn_windows $(xdotool search --pid "$QUIZ_PID" 2>/dev/null)
        fi
        for id in "${!CAPTION_OF[@]}"; do
            if [ "${CAPTION_OF[$id]}" = "$1" ]; then
                WIN=$id
                return 0
            fi
        done
    done
    fail "no window is captioned \"$1\""
}

# ---- Failure report --------------------------------------------------------------------------

fail() {
    local shot=$SHOT_DIR/quiz-e2e-$SCENARIO-$$.png id
    echo "FAIL [$SCENARIO]: $*" >&2
    # Gathering the report below may fail in turn; it must not report again.
    [ -n "${FAILING:-}" ] && exit 1
    FAILING=1
    if [ -n "$QUIZ_PID" ] && kill -0 "$QUIZ_PID" 2>/dev/null; then
        read_shown
        echo "  shown now: $(shown_list)" >&2
        echo "  windows of the program:" >&2
        for id in $(xdotool search --pid "$QUIZ_PID" 2>/dev/null); do
            printf '    %s "%s" %s\n' "$id" "$(xdotool getwindowname "$id" 2>/dev/null)" \
                "$(xwininfo -id "$id" 2>/dev/null | sed -n 's/.*Map State: //p')" >&2
        done
    else
        echo "  the program is not running" >&2
    fi
    mkdir -p "$SHOT_DIR"
    if import -silent -window root "$shot" 2>/dev/null; then
        echo "  screenshot of the screen: $shot" >&2
    fi
    if [ -s "$QUIZ_LOG" ]; then
        echo "  program output:" >&2
        sed 's/^/    /' "$QUIZ_LOG" >&2
    fi
    exit 1
}

# ---- Waiting ---------------------------------------------------------------------------------

# Runs a check until it succeeds or the deadline passes; it fails at once if the program died.
# Returns 1 on timeout so that the caller can say what it expected.
poll() {
    local deadline=$((SECONDS + TIMEOUT))
    while :; do
        "$@" && return 0
        if ! kill -0 "$QUIZ_PID" 2>/dev/null || [ "$(process_state)" = Z ]; then
            fail "the program ended while waiting for: $*"
        fi
        ((SECONDS >= deadline)) && return 1
        sleep 0.05
    done
}

process_state() { awk '{ print $3 }' "/proc/$QUIZ_PID/stat" 2>/dev/null || echo gone; }

shown_equals() {
    read_shown
    [ "$SHOWN" = "$1" ]
}

# Waits until exactly the pages named are shown, and no other window of the program.
expect_shown() {
    local want
    want=$(printf '%s\n' "$@" | sort -u)
    poll shown_equals "$want" ||
        fail "expected shown: [$(printf '"%s", ' "$@" | sed 's/, $//')] within ${TIMEOUT}s, last seen: $(shown_list)"
}

# Waits for the program to end by itself, and checks that it ended cleanly.
expect_exit() {
    local deadline=$((SECONDS + TIMEOUT)) rc
    while kill -0 "$QUIZ_PID" 2>/dev/null && [ "$(process_state)" != Z ]; do
        ((SECONDS >= deadline)) && fail "expected the program to end within ${TIMEOUT}s"
        sleep 0.1
    done
    wait "$QUIZ_PID"
    rc=$?
    QUIZ_PID=
    [ "$rc" -eq 0 ] || fail "the program ended with status $rc, expected 0"
}

# ---- Acting ----------------------------------------------------------------------------------

pointer_is_on() {
    local where
    where=$(xdotool windowraise "$1" mousemove --window "$1" "$2" "$3" getmouselocation --shell 2>/dev/null)
    [[ $where == *$'\n'"WINDOW=$1" ]]
}

# Clicks the middle of a control of a shown page. Without a window manager every page opens at
# the screen's corner, so the page is raised first and the pointer checked to be over it.
click() {
    local caption=$1 control=$2 x y
    window_of "$caption"
    control_box "$caption" "$control"
    x=$(((BOX_L + BOX_R) / 2))
    y=$(((BOX_T + BOX_B) / 2))
    poll pointer_is_on "$WIN" "$x" "$y" ||
        fail "could not bring the pointer over $control of \"$caption\" (window $WIN at $x,$y)"
    xdotool click 1 || fail "xdotool could not click $control of \"$caption\""
}

# ---- Pictures --------------------------------------------------------------------------------

# Saves the picture box of a shown page, cut from a screenshot of its window taken on top. The
# cut stays two pixels inside the box, so that no neighbouring control's edge enters it.
grab_picture() {
    window_of "$1"
    control_box "$1" Image1
    xdotool windowraise "$WIN" 2>/dev/null
    import -silent -window "$WIN" \
        -crop "$((BOX_R - BOX_L - 4))x$((BOX_B - BOX_T - 4))+$((BOX_L + 2))+$((BOX_T + 2))" +repage \
        "$2" 2>/dev/null
}

# True while the picture box shows one colour only: the picture is hidden and the page's
# background shows through.
picture_box_plain() {
    grab_picture "$1" "$WORK/plain.png" || return 1
    [ "$(identify -format '%k' "$WORK/plain.png" 2>/dev/null)" = 1 ]
}

# True once most of the picture box differs from the colour it showed while hidden.
picture_box_drawn() {
    local share
    grab_picture "$1" "$WORK/drawn.png" || return 1
    share=$(convert "$WORK/drawn.png" \( +clone -fill "$2" -colorize 100 \) -compose difference -composite \
        -colorspace gray -threshold 0 -format '%[fx:mean]' info: 2>/dev/null) || return 1
    awk -v s="$share" 'BEGIN { exit !(s > 0.5) }'
}

# Waits until the picture box of a shown page is plain, and keeps its colour in PLAIN.
expect_picture_hidden() {
    poll picture_box_plain "$1" || fail "expected the picture of \"$1\" hidden (its box plain) within ${TIMEOUT}s"
    PLAIN=$(convert "$WORK/plain.png" -format '#%[hex:p{0,0}]' info:) || fail "could not read $WORK/plain.png"
}

expect_picture_shown() {
    poll picture_box_drawn "$1" "$2" ||
        fail "expected the picture of \"$1\" shown (its box no longer plain $2) within ${TIMEOUT}s"
}

# ---- Steps -----------------------------------------------------------------------------------

# An X server resets when its last client leaves, and a client that connects during the reset
# is turned away. The checks below come and go as separate clients, so one client stays
# connected for the whole run; it is known to be connected once it has printed.
hold_display() {
    local deadline=$((SECONDS + TIMEOUT))
    [ -n "${DISPLAY:-}" ] || fail "no display; run this under xvfb-run"
    xprop -root -spy WM_NAME >"$WORK/keeper.out" 2>&1 &
    KEEPER_PID=$!
    until grep -q '^WM_NAME' "$WORK/keeper.out" 2>/dev/null; do
        kill -0 "$KEEPER_PID" 2>/dev/null || fail "cannot connect to the display $DISPLAY"
        ((SECONDS >= deadline)) && fail "no connection to the display $DISPLAY within ${TIMEOUT}s"
        sleep 0.05
    done
}

# Starts the program with the arguments given, if any, and waits for its title page.
start_program() {
    hold_display
    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$WORK
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
    [ -x "$QUIZ" ] || fail "no program at $QUIZ"
    (cd "$WORK" && exec "$QUIZ" "$@") >"$QUIZ_LOG" 2>&1 &
    QUIZ_PID=$!
    expect_shown "$TITLE"
}

# Question n with its right box ticked and "ОК" pressed; the caller checks where it leads.
answer_right() {
    click "$(question "$1")" "${CORRECT_BOXES[$(($1 - 1))]}"
    click "$(question "$1")" Command1
}

# Questions from..to answered right, with each next page checked; extra pages stay shown.
answer_right_through() {
    local n
    for ((n = $1; n <= $2; n++)); do
        answer_right "$n"
        if ((n < 15)); then
            expect_shown "$(question $((n + 1)))" "${@:3}"
        else
            expect_shown "$DONE" "${@:3}"
        fi
    done
}

# Questions from..to passed by "ОК" alone, their right boxes left ticked by an earlier pass.
press_ok_through() {
    local n
    for ((n = $1; n <= $2; n++)); do
        click "$(question "$n")" Command1
        if ((n < 15)); then
            expect_shown "$(question $((n + 1)))" "${@:3}"
        else
            expect_shown "$DONE" "${@:3}"
        fi
    done
}

# Ticks the revealing box of a question page and checks that its hidden picture appears; the
# colour of the empty picture box stays in PLAIN.
reveal() {
    local caption
    caption=$(question "$1")
    expect_picture_hidden "$caption"
    click "$caption" "${CORRECT_BOXES[$(($1 - 1))]}"
    expect_picture_shown "$caption" "$PLAIN"
}

# ---- Scenarios -------------------------------------------------------------------------------

# Start opens question 1 and hides the title page. The program reads no command line, so
# options that Qt would take from it change nothing: the title page keeps its caption.
scenario_start() {
    start_program -qwindowtitle X -reverse
    click "$TITLE" Command1
    expect_shown "$(question 1)"
}

# Exit on the title page ends the program.
scenario_exit_title() {
    start_program
    click "$TITLE" Command2
    expect_exit
}

# Exit on the wrong-answer page ends the program.
scenario_exit_wrong() {
    start_program
    click "$TITLE" Command1
    expect_shown "$(question 1)"
    click "$(question 1)" Command1
    expect_shown "$WRONG"
    click "$WRONG" Command1
    expect_exit
}

# Wrong answers lead to the wrong-answer page, Start over returns to the title page, and later
# passes find the ticks that earlier passes left.
scenario_wrong_and_restart() {
    start_program
    click "$TITLE" Command1
    expect_shown "$(question 1)"
    # No box ticked is wrong.
    click "$(question 1)" Command1
    expect_shown "$WRONG"
    click "$WRONG" Command2
    expect_shown "$TITLE"

    click "$TITLE" Command1
    expect_shown "$(question 1)"
    answer_right 1
    expect_shown "$(question 2)"
    # A wrong box alone is wrong.
    click "$(question 2)" Check1
    click "$(question 2)" Command1
    expect_shown "$WRONG"
    click "$WRONG" Command2
    expect_shown "$TITLE"

    # The right box of question 1 is still ticked, so "ОК" goes on at once; question 2 still has
    # only its wrong box ticked.
    click "$TITLE" Command1
    expect_shown "$(question 1)"
    click "$(question 1)" Command1
    expect_shown "$(question 2)"
    click "$(question 2)" Command1
    expect_shown "$WRONG"
    click "$WRONG" Command2
    expect_shown "$TITLE"

    # The right box beside a wrong one passes.
    click "$TITLE" Command1
    expect_shown "$(question 1)"
    click "$(question 1)" Command1
    expect_shown "$(question 2)"
    click "$(question 2)" Check3
    click "$(question 2)" Command1
    expect_shown "$(question 3)"
}

# A wrong answer late in the chain, then a second pass over the ticks left and on to the end.
scenario_late_wrong() {
    start_program
    click "$TITLE" Command1
    expect_shown "$(question 1)"
    answer_right_through 1 11
    click "$(question 12)" Check1
    click "$(question 12)" Command1
    expect_shown "$WRONG"
    click "$WRONG" Command2
    expect_shown "$TITLE"

    click "$TITLE" Command1
    expect_shown "$(question 1)"
    press_ok_through 1 11
    answer_right_through 12 15
}

# Fifteen right answers reach the completion page, the three hidden pictures appear when their
# right boxes are ticked, and Exit on the completion page ends the program.
scenario_full_pass() {
    local n
    start_program
    click "$TITLE" Command1
    expect_shown "$(question 1)"
    for ((n = 1; n <= 15; n++)); do
        case $n in
        5 | 7 | 14)
            reveal "$n"
            click "$(question "$n")" Command1
            ;;
        *) answer_right "$n" ;;
        esac
        if ((n < 15)); then expect_shown "$(question $((n + 1)))"; else expect_shown "$DONE"; fi
    done
    click "$DONE" Command2
    expect_exit
}

# The completion page's Start over shows the title page and stays open; later passes run beside
# it. A revealed picture stays shown across restarts and after its box is unticked, and the
# unticked box makes the answer wrong. Exit on the title page then ends the program.
scenario_completion_restart() {
    local plain
    start_program
    click "$TITLE" Command1
    expect_shown "$(question 1)"
    answer_right_through 1 4
    reveal 5
    plain=$PLAIN
    click "$(question 5)" Command1
    expect_shown "$(question 6)"
    answer_right_through 6 15

    click "$DONE" Command1
    expect_shown "$DONE" "$TITLE"
    click "$TITLE" Command1
    expect_shown "$DONE" "$(question 1)"
    press_ok_through 1 4 "$DONE"
    expect_picture_shown "$(question 5)" "$plain"
    click "$(question 5)" Check1
    click "$(question 5)" Command1
    expect_shown "$DONE" "$WRONG"
    click "$WRONG" Command2
    expect_shown "$DONE" "$TITLE"

    click "$TITLE" Command1
    expect_shown "$DONE" "$(question 1)"
    press_ok_through 1 4 "$DONE"
    expect_picture_shown "$(question 5)" "$plain"
    answer_right 5
    expect_shown "$DONE" "$(question 6)"
    press_ok_through 6 15 "$DONE"
    click "$DONE" Command1
    expect_shown "$DONE" "$TITLE"
    click "$TITLE" Command2
    expect_exit
}

# When the pages cannot be shown, the program says why in one line and ends with status 1:
# with no display named, with one named that is not there, with a platform misspelled while
# the display works, and with Wayland asked for where there is none. Runs in a virtual X server.
scenario_start_failures() {
    [ -n "${DISPLAY:-}" ] || fail "no display; run this under xvfb-run"
    local working=$DISPLAY setting want out rc
    local -a cases=(
        "|there is no display to show the quiz on: DISPLAY is not set"
        "DISPLAY=:64999|Qt could not start the platform \"xcb\": could not connect to display :64999"
        "DISPLAY=$working QT_QPA_PLATFORM=xbc|Qt could not start the platform \"xbc\": "
        "QT_QPA_PLATFORM=wayland|Qt could not start the platform \"wayland\": "
    )
    for case in "${cases[@]}"; do
        setting=${case%%|*}
        want="quiz: ${case#*|}"
        # shellcheck disable=SC2086 # the setting is a few words or none
        out=$(cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            XDG_RUNTIME_DIR="$WORK" $setting "$QUIZ" 2>&1)
        rc=$?
        [ "$rc" -eq 1 ] || fail "with ${setting:-nothing set}: status $rc, expected 1; output: $out"
        [ "$(wc -l <<<"$out")" -eq 1 ] || fail "with ${setting:-nothing set}: expected one line, got: $out"
        [[ $out == "$want"* ]] || fail "with ${setting:-nothing set}: expected a line starting \"$want\", got: $out"
        [[ $out != *einstall* ]] || fail "with ${setting:-nothing set}: advice to reinstall: $out"
        if [[ $setting == *xbc* ]] && [[ $out == *"no display"* || $out == *"to display"* ]]; then
            fail "with $setting: the display is blamed: $out"
        fi
    done
}

# ---- Main ------------------------------------------------------------------------------------

if [ $# -ne 2 ] || ! declare -F "scenario_$SCENARIO" >/dev/null; then
    usage
fi
for tool in xdotool xwininfo xprop import identify convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

"scenario_$SCENARIO"
echo "PASS [$SCENARIO]"
