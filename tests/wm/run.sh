#!/usr/bin/env bash
# What only a window manager shows: the real program on a display of its own
# (Xvfb) under openbox, driven with xdotool and read with xprop and xwininfo.
#
#   run.sh hints PROGRAM         the dialogs ask for no minimise or maximise
#   run.sh centring PROGRAM      the dialogs' outer rectangles stand centred
#   run.sh double-click PROGRAM  a double-click on the board records one step
#   run.sh close-question PROGRAM  the window manager's close asks about a
#                                  changed design; Cancel keeps the program
#   run.sh recovery PROGRAM      a killed program's unsaved design is offered
#                                at the next start and restored
#
# Exits 77 (skipped) when a tool is missing.
set -uo pipefail

check=${1:?which check}
program=${2:?the program to run}

for tool in Xvfb openbox xdotool xprop xwininfo od; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Set QUOBRINT_WM_KEEP to a folder to keep a picture of the screen on failure.
fail() {
    echo "FAIL: $*"
    if [ -n "${QUOBRINT_WM_KEEP:-}" ] && [ -n "${DISPLAY:-}" ] && command -v import >/dev/null 2>&1; then
        import -window root "$QUOBRINT_WM_KEEP/$check.png" 2>/dev/null
    fi
    exit 1
}

# Runs a command until it succeeds, for at most the given number of seconds.
within() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}

# --- the display, the window manager and the program ---------------------

# Xvfb chooses a free display itself and writes its number, so parallel
# runs never race for one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
within 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

mkdir -p "$work/config" "$work/cache" "$work/runtime" "$work/state"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export XDG_STATE_HOME="$work/state"
export QT_QPA_PLATFORM=xcb

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
within 30 wm_ready || fail "openbox did not start: $(cat "$work/openbox.log")"

start_program() {
    "$program" >>"$work/program.log" 2>&1 &
    pids+=($!)
    program_pid=$!
}
start_program

# The first visible window whose title matches the pattern.
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
shown() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }

within 60 shown '^Quobrint$' || fail "the main window did not appear: $(cat "$work/program.log")"
main=$(window '^Quobrint$')

# The client area's place and size: x y w h.
client() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}'
}
# The outer rectangle, frame included: x y w h.
outer() {
    local extents l r t b x y w h
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS) || return 1
    [[ $extents == *=* ]] || return 1
    read -r l r t b <<<"$(sed 's/.*= //; s/,/ /g' <<<"$extents")"
    read -r x y w h <<<"$(client "$1")"
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
framed() { outer "$1" >/dev/null; }
within 30 framed "$main" || fail "the main window got no frame"

activate_main() {
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    within 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $main ]" || fail "the main window cannot be activated"
}

# Clicks a point given in twips in a window's client area.
click_twips() {
    xdotool mousemove --window "$1" $(($2 / 15)) $(($3 / 15)) click 1
}

# The four windows: title pattern, and the middle of the OK button in twips.
titles=('^バージョン情報$' '^ハックル$' '^ボディー$' '^テール$')
ok_x=(2085 3945 1350 4140)
ok_y=(2617 2677 2242 2482)
forms=(about Hackle BODY TAIL)

# Opens window i as the user does: the Help menu for the about box, the
# toolbox's settings buttons for the dialogs. The window menu brings the
# toolbox back from its icon, its first button taking the focus at first;
# a closed dialog gives the focus back to the button that opened it.
toolbox_focus=1
open_window() {
    activate_main
    if (($1 == 0)); then
        xdotool key alt+h Up Return
    else
        xdotool key alt+w 1
        while ((toolbox_focus < $1)); do xdotool key Tab; toolbox_focus=$((toolbox_focus + 1)); done
        while ((toolbox_focus > $1)); do xdotool key shift+Tab; toolbox_focus=$((toolbox_focus - 1)); done
        xdotool key space
    fi
    within 30 shown "${titles[$1]}" || fail "${forms[$1]} did not open"
    win=$(window "${titles[$1]}")
    within 30 framed "$win" || fail "${forms[$1]} got no frame"
}

close_window() {
    click_twips "$win" "${ok_x[$1]}" "${ok_y[$1]}"
    within 30 gone "${titles[$1]}" || fail "OK did not close ${forms[$1]}"
}

# --- the checks ------------------------------------------------------------

# Motif: flags (1 functions, 2 decorations given), functions, decorations.
# A set bit 1 (all) turns the rest of the word into the ones left out.
has_bit() {
    local word=$1 bit=$2
    if ((word & 1)); then ((!(word & bit))); else ((word & bit)); fi
}

check_hints() {
    local i hints flags functions decorations
    for i in 0 1 2 3; do
        open_window "$i"
        hints=$(xprop -id "$win" _MOTIF_WM_HINTS)
        [[ $hints == *=* ]] || fail "${forms[$i]} has no _MOTIF_WM_HINTS"
        read -r flags functions decorations _ <<<"$(sed 's/.*= //; s/,/ /g' <<<"$hints")"
        echo "${forms[$i]}: _MOTIF_WM_HINTS $flags $functions $decorations"
        ((flags & 1)) || fail "${forms[$i]} leaves its functions to the window manager"
        has_bit "$functions" 8 && fail "${forms[$i]} offers minimising"
        has_bit "$functions" 16 && fail "${forms[$i]} offers maximising"
        has_bit "$functions" 4 || fail "${forms[$i]} cannot be moved"
        if ((i == 0)); then
            has_bit "$functions" 32 && fail "the about box offers closing"
        else
            has_bit "$functions" 32 || fail "${forms[$i]} cannot be closed by its close box"
            ((flags & 2)) || fail "${forms[$i]} leaves its buttons to the window manager"
            has_bit "$decorations" 32 && fail "${forms[$i]} asks for a minimise button"
            has_bit "$decorations" 64 && fail "${forms[$i]} asks for a maximise button"
            has_bit "$decorations" 8 || fail "${forms[$i]} asks for no title bar"
        fi
        close_window "$i"
    done
}

# Twice the difference of the centres, across and down, of window $1 and the main window.
centre_offsets() {
    local mx my mw mh x y w h
    read -r mx my mw mh <<<"$(outer "$main")" || return 1
    read -r x y w h <<<"$(outer "$1")" || return 1
    echo $((2 * x + w - 2 * mx - mw)) $((2 * y + h - 2 * my - mh))
}
centred() {
    local dx dy
    read -r dx dy <<<"$(centre_offsets "$1")" || return 1
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}

check_centring() {
    local i first last
    for i in 0 1 2 3; do
        open_window "$i"
        first=$(client "$win")
        within 10 centred "$win" ||
            fail "${forms[$i]} is not centred: outer $(outer "$win"), main window $(outer "$main"), centres apart (x2) $(centre_offsets "$win")"
        last=$(client "$win")
        echo "${forms[$i]}: outer $(outer "$win") over $(outer "$main")"
        [ "$first" = "$last" ] || fail "${forms[$i]} jumped from $first to $last after it appeared"
        close_window "$i"
    done
}

# The steps in a design file: its length less the header, the name's
# length word, the background word and the name, in records of 22 bytes.
steps_in() {
    local size name
    size=$(stat -c %s "$1")
    name=$(od -An -t u2 -j 7 -N 2 --endian=little "$1" | tr -d ' ')
    echo $(((size - 11 - name) / 22))
}

# Saves the active design under a new name, as the user does: the file
# menu, the path typed into the save dialog.
save_active_as() {
    activate_main
    xdotool key alt+f a
    within 30 shown 'ﾃﾞｻﾞｲﾝの保存' || fail "the save dialog did not open"
    xdotool type --delay 20 "$1"
    xdotool key Return
    within 30 test -s "$1" || fail "the design was not saved as $1"
    within 10 gone 'ﾃﾞｻﾞｲﾝの保存'
}

check_double_click() {
    local board_x board_y x y w h steps
    # The tail tool, chosen with its settings button; its click records a tail.
    open_window 3
    close_window 3
    # The design window made active by the window menu, so that no press of
    # the double-click goes to activating it.
    activate_main
    xdotool key alt+w 3
    # The first design window stands at the client area's top left after the
    # start-up cascade: its board's middle lies well inside this point's reach.
    read -r x y w h <<<"$(client "$main")"
    board_x=$((x + 160))
    board_y=$((y + 205))
    xdotool mousemove "$board_x" "$board_y" click --repeat 2 --delay 80 1

    save_active_as "$work/design.qrw"
    steps=$(steps_in "$work/design.qrw")
    echo "steps recorded by one double-click: $steps"
    [ "$steps" = 1 ] || fail "a double-click recorded $steps steps"
}

# The windows the program shows under its own name: the main window and a
# message box of its own.
named_quobrint() { xdotool search --onlyvisible --name '^Quobrint$' 2>/dev/null | wc -l; }
asking() { [ "$(named_quobrint)" -ge 2 ]; }
not_asking() { [ "$(named_quobrint)" -eq 1 ]; }
ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# The window manager's close (openbox: Alt+F4) of the main window, until the
# program asks: a loaded machine now and then loses the key press.
close_until_asked() {
    local try
    for try in 1 2 3; do
        activate_main
        xdotool key alt+F4
        within 10 asking && return 0
        ended && return 1
    done
    return 1
}

check_close_question() {
    local x y w h
    # The first design window's name typed into: the design is changed, as
    # its recovery copy shows.
    activate_main
    xdotool key alt+w 3
    read -r x y w h <<<"$(client "$main")"
    xdotool mousemove $((x + 150)) $((y + 100)) click 1
    xdotool key End
    xdotool type --delay 20 "x"
    within 30 sh -c "ls '$XDG_STATE_HOME'/quobrint/recovery/run-$program_pid-*/0.qrw" ||
        fail "typing into the name box changed nothing"
    # The close asks; Escape is Cancel.
    close_until_asked || fail "closing the main window asked nothing"
    xdotool key Escape
    within 30 not_asking || fail "Cancel did not take the question away"
    sleep 0.5
    ended && fail "Cancel ended the program"
    shown '^Quobrint$' || fail "Cancel closed the main window"
    # Asked again: the second button, Don't save, ends the program.
    close_until_asked || fail "closing the main window again asked nothing"
    xdotool key Tab space
    within 30 ended || fail "Don't save did not end the program"
    grep -q 'MainFormSize' "$XDG_CONFIG_HOME/quobrint.ini" || fail "the main window's place was not stored"
}

# The program's message box: a dialog window under the program's name.
message_box() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Quobrint$' 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG && echo "$w"
    done | head -n 1
}
boxed() { [ -n "$(message_box)" ]; }
unboxed() { [ -z "$(message_box)" ]; }
main_window() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Quobrint$' 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || echo "$w"
    done | head -n 1
}

recovery="$XDG_STATE_HOME/quobrint/recovery"
# The copy of slot $1 in the folder of the program with pid $2.
copy_of() { ls "$recovery"/run-"$2"-*/"$1".qrw 2>/dev/null | head -n 1; }
# The first design's copy, holding the step drawn and the name typed.
copy_written() {
    local f
    f=$(copy_of 0 "$program_pid")
    [ -n "$f" ] && grep -q -- '-kill' "$f" && [ "$(steps_in "$f")" = 1 ]
}

check_recovery() {
    local x y w h killed old new box
    # A tail drawn with a click on the first design's board, and its name
    # typed at the end: the design is changed.
    open_window 3
    close_window 3
    activate_main
    xdotool key alt+w 3
    read -r x y w h <<<"$(client "$main")"
    xdotool mousemove $((x + 160)) $((y + 205)) click 1
    xdotool mousemove $((x + 150)) $((y + 100)) click 1
    xdotool key End
    xdotool type --delay 20 -- "-kill"
    within 30 copy_written || fail "no recovery copy of the changed design appeared: $(ls -R "$recovery")"
    old=$(copy_of 0 "$program_pid")
    cp "$old" "$work/left.qrw"

    # Killed: nothing runs at its end, the copy stays.
    killed=$program_pid
    kill -9 "$killed"
    wait "$killed" 2>/dev/null
    [ -f "$old" ] || fail "the copy went with the killed program"

    # The next start asks; Enter takes the first answer, 復元.
    start_program
    within 60 boxed || fail "the next start offered nothing: $(cat "$work/program.log")"
    box=$(message_box)
    echo "offered: window $box, $(xprop -id "$box" _NET_WM_NAME)"
    xdotool windowactivate --sync "$box" >/dev/null 2>&1
    xdotool key Return
    within 30 unboxed ||
        fail "Enter did not answer the question"
    main=$(main_window)
    [ -n "$main" ] || fail "no main window after the question"

    # Restored in a window of its own after the first, changed: copied again
    # by the new program, byte for byte; the old copy is gone.
    restored_copy() { [ -s "$(copy_of 1 "$program_pid")" ]; }
    within 30 restored_copy || fail "the restored design was not copied again: $(ls -R "$recovery")"
    new=$(copy_of 1 "$program_pid")
    cmp -s "$new" "$work/left.qrw" || fail "the restored design differs from the one left"
    [ ! -e "$old" ] || fail "the killed program's copy is still there"
    ls -d "$recovery"/run-"$killed"-* >/dev/null 2>&1 && fail "the killed program's folder is still there"

    # The restored window is the active one: saved under a name, it holds
    # the design left, and its copy goes.
    save_active_as "$work/restored.qrw"
    cmp -s "$work/restored.qrw" "$work/left.qrw" || fail "the saved design differs from the one left"
    within 10 test ! -e "$new" || fail "saving left the copy"

    # Nothing unsaved: the end asks nothing and leaves no folder.
    activate_main
    xdotool key alt+F4
    within 30 ended || fail "the program did not end"
    ls -d "$recovery"/run-* >/dev/null 2>&1 && fail "a recovery folder was left: $(ls "$recovery")"
    echo "restored and saved: $(stat -c %s "$work/restored.qrw") bytes"
}

case $check in
hints) check_hints ;;
centring) check_centring ;;
double-click) check_double_click ;;
close-question) check_close_question ;;
recovery) check_recovery ;;
*) fail "no check named $check" ;;
esac
echo "PASS: $check"
