#!/usr/bin/env bash
# What only a window manager shows: the real program on a display of its own
# (Xvfb) under openbox, driven with xdotool and read with xprop and xwininfo.
#
#   run.sh hints PROGRAM         the dialogs ask for no minimise or maximise
#   run.sh centring PROGRAM      the dialogs' outer rectangles stand centred
#   run.sh double-click PROGRAM  a double-click on the board records one step
#   run.sh undo PROGRAM          drags and clicks, Ctrl+Z, Ctrl+Y, Alt+Up and Delete
#                                end in the design the saved file holds
#   run.sh restoring PROGRAM     maximised and restored, the main window keeps
#                                its stored place and size, written back as read
#   run.sh message PROGRAM       a message box stands centred over the main window
#   run.sh drag-across PROGRAM   a drag whose window stops being the active one
#                                before the release draws and records nothing
#   run.sh quick-drags PROGRAM   press, move and release at machine speed, a
#                                hundred times: a hundred steps
#   run.sh close-question PROGRAM  the window manager's close asks about a
#                                  changed design; Cancel keeps the program
#   run.sh recipe PROGRAM        a right press on the board opens the context
#                                menu, whose item opens the recipe window beside
#                                the main window; what is typed there is saved
#   run.sh recovery PROGRAM      a killed program's unsaved design is offered
#                                at the next start and restored
#   run.sh book PROGRAM          a design open already, chosen in the pattern
#                                book, is the active one in the main window,
#                                which the window manager brings to the front
#   run.sh minimise PROGRAM      the about box, the tools' dialogs and a message
#                                box, or the main window under them, minimised
#                                by the window manager, are shown again at once
#   run.sh keys PROGRAM          the menus' keys work in the name box, whose X11
#                                bindings would take Ctrl+E; F1, Ctrl+Q; Ctrl+W
#                                and Ctrl+Q in the help
#   run.sh screen-reader PROGRAM  the step list, its items and their selection,
#                                and the controls' names, read through AT-SPI
#   run.sh recovery-refused PROGRAM  a recovery folder others may write to is
#                                told in a box over the main window, and
#                                nothing in it or behind its links is touched
#   run.sh handover PROGRAM      a second start hands its file to the program
#                                running, whose main window, minimised, comes
#                                back as the active one with the file in front
#   run.sh handover-asked PROGRAM  a start while the program asks about
#                                recovery copies hands its file over; it opens,
#                                in front, once the question is answered
#
# Exits 77 (skipped) when a tool is missing.
set -uo pipefail

check=${1:?which check}
program=${2:?the program to run}

# The screen reader's check reads the program through AT-SPI, on a session
# bus of its own that ends with the check.
# Debian's own Python, which python3-pyatspi installs into, whatever else is first on the path.
debian_python=/usr/bin/python3
if [ "$check" = screen-reader ] && [ -z "${QUOBRINT_WM_SESSION_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null 2>&1 || { echo "SKIP: dbus-run-session is not installed (scripts/setup.sh installs it)"; exit 77; }
    "$debian_python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed (scripts/setup.sh installs it)"; exit 77; }
    QUOBRINT_WM_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
# Qt speaks AT-SPI whether or not a screen reader has asked for it.
[ "$check" = screen-reader ] && export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

for tool in Xvfb openbox xdotool xprop xwininfo xdpyinfo wmctrl od cmp; do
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
        cp "$work/program.log" "$QUOBRINT_WM_KEEP/$check.log" 2>/dev/null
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
# runs never race for one. Without -noreset the server resets each time its
# last client leaves and drops every connection still being set up: a poll
# that ends while openbox is connecting throws openbox off the display,
# which a loaded machine makes likely.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
within 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
within 30 xdpyinfo || fail "the display $DISPLAY does not answer: $(cat "$work/xvfb.log")"

mkdir -p "$work/config" "$work/cache" "$work/runtime" "$work/state"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export XDG_STATE_HOME="$work/state"
export QT_QPA_PLATFORM=xcb

openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
pids+=($!)
# Ready once it names its check window on the root; gone, it never will be.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wm_ready_or_gone() { wm_ready || ! kill -0 "$openbox_pid"; }
within 30 wm_ready_or_gone && wm_ready || fail "openbox did not start: $(cat "$work/openbox.log")"

# The first visible window whose title matches the pattern.
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
shown() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }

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

# The program's visible windows with this title that belong to window $2
# (WM_TRANSIENT_FOR), or to none when $2 is "none".
owned_by() {
    local w owner
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        owner=$(xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
        [ "$(printf '%d' "${owner:-0}")" = "$(printf '%d' "${2/none/0}")" ] && echo "$w"
    done
}
main_window() { owned_by '^Quobrint$' none | head -n 1; }
has_main_window() { [ -n "$(main_window)" ]; }

# Starts the program and waits for its main window, framed.
program_pid=
start_program() {
    "$program" "$@" >>"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($!)
    within 60 sh -c "[ -n \"\$(xdotool search --onlyvisible --name '^Quobrint\$')\" ]" ||
        fail "the main window did not appear: $(cat "$work/program.log")"
    within 30 has_main_window
    main=$(main_window)
    [ -n "$main" ] || fail "no window of the program's is its main window"
    within 30 framed "$main" || fail "the main window got no frame"
}

# Closes the main window with its close box, as the user does, and waits
# until the program has ended.
end_program() {
    wmctrl -ic "$main"
    local end=$((SECONDS + 30))
    while kill -0 "$program_pid" 2>/dev/null; do
        [ "$SECONDS" -ge "$end" ] && fail "the program did not end when its main window closed"
        sleep 0.1
    done
}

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
# The toolbox's dialog that is open: its number, or nothing.
open_dialog() {
    local j
    for j in 1 2 3; do shown "${titles[$j]}" && echo "$j" && return; done
}
dialog_shown() { [ -n "$(open_dialog)" ]; }
open_window() {
    local attempt opened
    if (($1 == 0)); then
        activate_main
        xdotool key alt+h Up Return
    else
        # A loaded machine can hand the program the keys in one batch, so
        # that the Tabs come before the restored toolbox has the focus: the
        # dialog that opens then says which button had it, and none opening
        # means the focus has only now come to the first button. Try again.
        for attempt in 1 2 3; do
            activate_main
            xdotool key alt+w 1
            sleep 0.2
            while ((toolbox_focus < $1)); do xdotool key Tab; toolbox_focus=$((toolbox_focus + 1)); done
            while ((toolbox_focus > $1)); do xdotool key shift+Tab; toolbox_focus=$((toolbox_focus - 1)); done
            xdotool key space
            if within 15 dialog_shown; then
                opened=$(open_dialog)
                [ "$opened" = "$1" ] && break
                echo "button $opened had the focus, not $1: again"
                win=$(window "${titles[$opened]}")
                close_window "$opened"
                toolbox_focus=$opened
            else
                echo "no dialog opened: again"
                toolbox_focus=1
            fi
        done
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

# The tail tool, chosen with its settings button: a click on the board records a tail.
choose_tail() {
    open_window 3
    close_window 3
}

# Makes the design window at place $1 of the window menu the active one
# (the toolbox and the colour window come first, then the design windows).
activate_design() {
    activate_main
    xdotool key alt+w "$1"
}

# The middle of the first design window's board, on the screen: x y. That
# window stands at the client area's top left after the start-up cascade.
first_board() {
    local x y w h
    read -r x y w h <<<"$(client "$main")"
    echo $((x + 160)) $((y + 205))
}

save_dialog_active() { xdotool getactivewindow getwindowname 2>/dev/null | grep -q 'ﾃﾞｻﾞｲﾝの保存'; }
# Saves the active design under a new name, the file $1.
save_active() {
    rm -f "$1"
    activate_main
    xdotool key alt+f a
    within 30 shown 'ﾃﾞｻﾞｲﾝの保存' || fail "the save dialog did not open"
    # Typed once it has the keyboard: on a loaded machine it shows first.
    within 30 save_dialog_active || fail "the save dialog did not become the active window"
    xdotool type --delay 20 "$1"
    xdotool key Return
    within 30 test -s "$1" || fail "the design was not saved as $1"
    within 10 gone 'ﾃﾞｻﾞｲﾝの保存'
}

check_double_click() {
    local board_x board_y steps
    choose_tail
    # The design window made active by the window menu, so that no press of
    # the double-click goes to activating it.
    activate_design 3
    read -r board_x board_y <<<"$(first_board)"
    xdotool mousemove "$board_x" "$board_y" click --repeat 2 --delay 80 1
    save_active "$work/design.qrw"
    steps=$(steps_in "$work/design.qrw")
    echo "steps recorded by one double-click: $steps"
    [ "$steps" = 1 ] || fail "a double-click recorded $steps steps"
}

# The origins' x of the tail records in the design file $1, in file order.
tail_xs() {
    local name count i
    name=$(od -An -t u2 -j 7 -N 2 --endian=little "$1" | tr -d ' ')
    count=$(steps_in "$1")
    for ((i = 0; i < count; i++)); do
        od -An -t d2 -j $((11 + name + 22 * i + 2)) -N 2 --endian=little "$1" | tr -d ' '
    done | tr '\n' ' '
}
# The numbers given come in increasing order.
increasing() {
    local last=-100000 v
    for v in "$@"; do
        [ "$v" -gt "$last" ] || return 1
        last=$v
    done
}

check_undo() {
    local board_x board_y xs
    choose_tail
    activate_design 3
    read -r board_x board_y <<<"$(first_board)"
    # Tails A, B and C clicked from left to right; C taken back and done again.
    xdotool mousemove $((board_x - 60)) "$board_y" click 1
    xdotool mousemove "$board_x" "$board_y" click 1
    xdotool mousemove $((board_x + 60)) "$board_y" click 1
    xdotool key ctrl+z ctrl+y
    # Tail D dragged out to between B and C, moved before C, switched off
    # with Delete and back with Ctrl+Z.
    xdotool mousemove $((board_x + 10)) $((board_y + 40)) mousedown 1 \
        mousemove $((board_x + 20)) $((board_y + 40)) mousemove $((board_x + 30)) $((board_y + 40)) mouseup 1
    xdotool key alt+Up Delete ctrl+z
    save_active "$work/moved.qrw"
    xs=$(tail_xs "$work/moved.qrw")
    echo "tails' x in the saved design: $xs"
    [ "$(steps_in "$work/moved.qrw")" = 4 ] || fail "4 steps were expected, the file holds: $xs"
    # A, B, D, C: D's origin lies between B's and C's.
    # shellcheck disable=SC2086
    increasing $xs || fail "the steps are not in the order A, B, D, C: $xs"
    # Delete again, on the board's focus: D is left out of the file.
    read -r board_x board_y <<<"$(first_board)"
    # The middle press gives the board the focus and draws nothing (the
    # right one opens the design window's context menu).
    xdotool mousemove $((board_x + 100)) $((board_y - 60)) click 2
    xdotool key Delete
    save_active "$work/deleted.qrw"
    xs=$(tail_xs "$work/deleted.qrw")
    echo "after Delete: $xs"
    [ "$(steps_in "$work/deleted.qrw")" = 3 ] || fail "Delete left $xs"
}

check_drag_across() {
    local board_x board_y first second
    choose_tail
    # A second design window, placed one caption lower and further right.
    activate_main
    xdotool key alt+f n
    activate_design 3
    read -r board_x board_y <<<"$(first_board)"
    # Pressed on the first board, moved, and the other design window made
    # the active one by the keyboard before the release.
    xdotool mousemove "$board_x" "$board_y" mousedown 1 mousemove $((board_x + 30)) $((board_y + 10))
    sleep 0.3
    xdotool key ctrl+Tab
    sleep 0.3
    xdotool mouseup 1
    sleep 0.3
    activate_design 3
    save_active "$work/first.qrw"
    activate_design 4
    save_active "$work/second.qrw"
    first=$(steps_in "$work/first.qrw")
    second=$(steps_in "$work/second.qrw")
    echo "steps after the drag across windows: first design $first, second design $second"
    [ "$first" = 0 ] && [ "$second" = 0 ] || fail "the drag across windows recorded $first and $second steps"
}

check_quick_drags() {
    local board_x board_y i x y steps
    local -a sequence=()
    choose_tail
    activate_design 3
    read -r board_x board_y <<<"$(first_board)"
    # Each press a good way from the last, so that no two make a double-click.
    # Each move waits until the pointer is there: xdotool warps the pointer
    # at once, ahead of the presses and releases it has queued, so that at
    # machine speed without the waits several presses land on one spot, and
    # each second one is a double-click's (which the board takes for no press).
    for ((i = 0; i < 100; i++)); do
        x=$((board_x - 120 + (i % 10) * 24))
        y=$((board_y - 80 + (i / 10 % 2) * 80 + (i % 3) * 20))
        sequence+=(mousemove --sync "$x" "$y" mousedown 1 mousemove --sync $((x + 6)) $((y + 4)) mouseup 1)
    done
    xdotool "${sequence[@]}"
    save_active "$work/quick.qrw"
    steps=$(steps_in "$work/quick.qrw")
    echo "steps recorded by 100 quick press-move-release sequences: $steps"
    [ "$steps" = 100 ] || fail "100 quick press-move-release sequences recorded $steps steps"
}

maximised() { xprop -id "$main" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_HORZ'; }
normal() { ! maximised; }
outer_is() { [ "$(outer "$main")" = "$1" ]; }
differences() { diff "$1" "$2" | tr '\n' ' '; }

check_restoring() {
    local settings="$XDG_CONFIG_HOME/quobrint.ini" cycle
    # 4500 twips make 300 px; 8448 x 5652 make 563.2 x 376.8 px, which no
    # window can be: what is written back must be the twips, not the pixels.
    local expected="300 300 563 377"
    start_program
    end_program
    [ -s "$settings" ] || fail "the first run wrote no settings file"
    # The program's own file has CR LF line ends; the edits keep them.
    sed -i 's/^WindowState=[^\r]*/WindowState=2/; s/^Top=[^\r]*/Top=0004500/; s/^Left=[^\r]*/Left=0004500/' "$settings"
    cp "$settings" "$work/maximised.ini"
    sed 's/^WindowState=2\r$/WindowState=0\r/' "$work/maximised.ini" >"$work/restored.ini"
    grep -q $'^Width=0008448\r$' "$work/restored.ini" || fail "the first run wrote no default width: $(cat -A "$settings")"
    grep -q $'^WindowState=0\r$' "$work/restored.ini" || fail "no normal state to restore to: $(cat -A "$work/restored.ini")"

    for cycle in 1 2 3; do
        # Opens maximised, restored by the window manager, closed.
        start_program
        within 30 maximised || fail "the main window did not open maximised (cycle $cycle): $(xprop -id "$main" _NET_WM_STATE WM_NAME), $(outer "$main")"
        wmctrl -ir "$main" -b remove,maximized_vert,maximized_horz
        within 30 normal || fail "the window manager did not restore the main window"
        within 30 outer_is "$expected" ||
            fail "restored to $(outer "$main"), not $expected (cycle $cycle)"
        end_program
        cmp -s "$settings" "$work/restored.ini" ||
            fail "restored and closed, the file changed (cycle $cycle): $(differences "$work/restored.ini" "$settings")"

        # Opens at that place, maximised by the window manager, closed.
        start_program
        within 30 outer_is "$expected" || fail "opened at $(outer "$main"), not $expected (cycle $cycle)"
        wmctrl -ir "$main" -b add,maximized_vert,maximized_horz
        within 30 maximised || fail "the window manager did not maximise the main window"
        end_program
        cmp -s "$settings" "$work/maximised.ini" ||
            fail "maximised and closed, the file changed (cycle $cycle): $(differences "$work/maximised.ini" "$settings")"
        echo "cycle $cycle: restored to $expected, the file as it was"
    done
}

check_message() {
    local box
    # Opened from the command line, a missing file is told at once, before
    # the main window has ever been drawn.
    start_program /nonexistent.qrw
    within 30 test -n "$(owned_by '^Quobrint$' "$main")" || fail "no message box belongs to the main window"
    box=$(owned_by '^Quobrint$' "$main" | head -n 1)
    within 30 framed "$box" || fail "the message box got no frame"
    within 10 centred "$box" ||
        fail "the message box is not centred: outer $(outer "$box"), main window $(outer "$main"), centres apart (x2) $(centre_offsets "$box")"
    echo "message box: outer $(outer "$box") over $(outer "$main")"
    xdotool windowactivate --sync "$box" key Return
    within 30 gone_window "$box" || fail "Enter did not close the message box"
}
gone_window() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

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
    xdotool mousemove $((x + 150)) $((y + 86)) click 1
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

recovery="$XDG_STATE_HOME/quobrint/recovery"
# The copy of slot $1 in the folder of the program with pid $2.
copy_of() { ls "$recovery"/run-"$2"-*/"$1".qrw 2>/dev/null | head -n 1; }
# The first design's copy, holding the step drawn and the name typed.
copy_written() {
    local f
    f=$(copy_of 0 "$program_pid")
    [ -n "$f" ] && grep -q -- '-kill' "$f" && [ "$(steps_in "$f")" = 1 ]
}

# The first design changed (a tail drawn with a click on its board, its name
# typed at the end), copied for recovery, and the program killed: the copy,
# $old, stays and is kept as $work/left.qrw; $killed is the program's pid.
killed=
old=
kill_with_unsaved_design() {
    local x y w h
    open_window 3
    close_window 3
    activate_main
    xdotool key alt+w 3
    read -r x y w h <<<"$(client "$main")"
    xdotool mousemove $((x + 160)) $((y + 205)) click 1
    xdotool mousemove $((x + 150)) $((y + 86)) click 1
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
}

check_recovery() {
    local new box
    kill_with_unsaved_design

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
    save_active "$work/restored.qrw"
    cmp -s "$work/restored.qrw" "$work/left.qrw" || fail "the saved design differs from the one left"
    within 10 test ! -e "$new" || fail "saving left the copy"

    # Nothing unsaved: the end asks nothing and leaves no folder.
    activate_main
    xdotool key alt+F4
    within 30 ended || fail "the program did not end"
    ls -d "$recovery"/run-* >/dev/null 2>&1 && fail "a recovery folder was left: $(ls "$recovery")"
    echo "restored and saved: $(stat -c %s "$work/restored.qrw") bytes"
}

# Everything below a folder as it stands, links not followed.
tree_of() { (cd "$1" && find . -printf '%y %m %u %p %l\n' | sort && find . -type f -exec md5sum {} + | sort); }

check_recovery_refused() {
    local box victim_before root_before
    # Another user could write to the recovery folder, and linked one of its
    # run folders to a folder of the user's.
    mkdir -p "$work/victim/sub" "$recovery"
    echo "the user's own" >"$work/victim/a.txt"
    echo "the user's own, one down" >"$work/victim/sub/b.txt"
    chmod 700 "$work/victim" "$XDG_STATE_HOME/quobrint"
    chmod 777 "$recovery"
    ln -s "$work/victim" "$recovery/run-1-planted"
    victim_before=$(tree_of "$work/victim")
    root_before=$(tree_of "$recovery")

    start_program
    within 30 test -n "$(owned_by '^Quobrint$' "$main")" || fail "nothing was told over the main window"
    box=$(owned_by '^Quobrint$' "$main" | head -n 1)
    within 30 framed "$box" || fail "the box got no frame"
    xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "what was told is no dialog"
    echo "told: window $box, outer $(outer "$box") over $(outer "$main")"
    xdotool windowactivate --sync "$box" key Return
    within 30 gone_window "$box" || fail "Enter did not close the box"
    grep -q "$recovery" "$work/program.log" || fail "the folder was not named: $(cat "$work/program.log")"
    [ "$(tree_of "$work/victim")" = "$victim_before" ] || fail "the linked folder changed: $(tree_of "$work/victim")"
    [ "$(tree_of "$recovery")" = "$root_before" ] || fail "the refused folder changed: $(tree_of "$recovery")"
    end_program
    [ "$(tree_of "$recovery")" = "$root_before" ] || fail "the end changed the refused folder"
}

check_book() {
    local flies="$work/flies" book active
    mkdir -p "$flies"
    cp "$(dirname "$0")/../../data/patterns/adams.qrw" "$flies/tierfly.qrw"
    printf '[PatternBook]\r\nFolder=%s\r\n' "$flies" >"$XDG_CONFIG_HOME/quobrint.ini"
    start_program "$flies/tierfly.qrw"
    # Another design in front of it, then the book, its filter given the
    # file's name, and Enter.
    activate_main
    xdotool key ctrl+n
    xdotool key alt+f b
    within 30 shown '^ﾊﾟﾀｰﾝ帳$' || fail "the book did not open"
    book=$(window '^ﾊﾟﾀｰﾝ帳$')
    within 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $book ]" || fail "the book is not the active window"
    xdotool type --delay 20 tierfly
    xdotool key Return
    within 30 gone '^ﾊﾟﾀｰﾝ帳$' || fail "the book stayed in front"
    within 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $main ]" ||
        fail "the main window is not the active one: $(xdotool getactivewindow)"
    # The design window in front is the file's: saved, it is its bytes.
    active="$work/active.qrw"
    save_active "$active"
    cmp -s "$active" "$flies/tierfly.qrw" || fail "the active design is not the one chosen in the book"
}

# A window's WM_STATE as the window manager sets it, line by line, into a file.
spy_state() {
    xprop -id "$1" -spy WM_STATE >"$2" 2>/dev/null &
    pids+=($!)
    spies+=($!)
}
stop_spies() {
    local p
    for p in "${spies[@]}"; do kill "$p" 2>/dev/null; done
    spies=()
}
# The states a spied window went through, in order: "Normal Iconic Normal".
states_in() { awk '/window state:/ {printf "%s ", $3}' "$1"; }
# How many states the spy has reported.
reports() { grep -c 'window state:' "$1"; }
# Iconified by the window manager and normal again since the spy had
# reported the given number of states. xprop reads the property when told
# of a change, so a window that the program restores at once may read
# Normal twice: two reports since then, the last one Normal, are the proof.
came_back() {
    [ "$(reports "$1")" -ge $(($2 + 2)) ] && [[ "$(states_in "$1")" =~ Normal\ $ ]]
}
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Normal now, whatever happened on the way.
normal_now() { [[ "$(states_in "$1")" =~ Normal\ $ ]] && xwininfo -id "$2" | grep -q IsViewable; }

spies=()
# The window $win, called $1, or its owner the main window ($2: box or
# owner) minimised by the window manager: both come back, the box in front.
minimise_and_back() {
    local name=$1 target=$2 before
    spy_state "$win" "$work/box.states"
    spy_state "$main" "$work/main.states"
    # Managed by the window manager, which has set their states.
    within 10 grep -q 'window state:' "$work/box.states"
    within 10 grep -q 'window state:' "$work/main.states"
    if [ "$target" = box ]; then
        before=$(reports "$work/box.states")
        xdotool windowminimize "$win"
        within 30 came_back "$work/box.states" "$before" ||
            fail "$name, minimised, did not come back: $(states_in "$work/box.states")"
    else
        before=$(reports "$work/main.states")
        xdotool windowminimize "$main"
        within 30 came_back "$work/main.states" "$before" ||
            fail "the main window, minimised over $name, did not come back: $(states_in "$work/main.states")"
    fi
    within 30 normal_now "$work/main.states" "$main" ||
        fail "the main window stays hidden after $name's $target was minimised: $(states_in "$work/main.states")"
    within 30 normal_now "$work/box.states" "$win" ||
        fail "$name stays hidden after its $target was minimised: $(states_in "$work/box.states")"
    # In front and taking the keys again; until the window manager has
    # given it the focus, a click on it may still be lost.
    within 30 active_is "$win" || fail "$name is not the active window after its $target was minimised"
    echo "$name, its $target minimised: box $(states_in "$work/box.states")| main $(states_in "$work/main.states")"
    stop_spies
}

check_minimise() {
    local i target message='^ﾃﾞｻﾞｲﾝの画像出力$'
    for i in 0 1 2 3; do
        for target in box owner; do
            open_window "$i"
            minimise_and_back "${forms[$i]}" "$target"
            close_window "$i"
        done
    done
    # A message box: the image export with no design window, once the only
    # one, unchanged, is closed.
    activate_main
    xdotool key ctrl+w
    for target in box owner; do
        activate_main
        xdotool key ctrl+e
        within 30 shown "$message" || fail "the image export without a design told nothing"
        win=$(window "$message")
        within 30 framed "$win" || fail "the message box got no frame"
        minimise_and_back "the message box" "$target"
        xdotool key Return
        within 30 gone "$message" || fail "Enter did not close the message box"
    done
}

# F1 in the main window: the help opens as the active window.
help_by_f1() {
    local help
    activate_main
    xdotool key F1
    within 30 shown 'Quobrint ヘルプ' || fail "F1 did not open the help"
    help=$(window 'Quobrint ヘルプ')
    within 30 active_is "$help" || fail "the help is not the active window"
}

check_keys() {
    local x y w h
    # The name box has the focus, as after every New and Open; under X11 a
    # text box takes Ctrl+E to the line's end, but the menu's key comes first.
    activate_main
    xdotool key alt+w 3
    read -r x y w h <<<"$(client "$main")"
    xdotool mousemove $((x + 150)) $((y + 100)) click 1
    xdotool key ctrl+e
    within 30 shown 'ﾃﾞｻﾞｲﾝの画像出力' || fail "Ctrl+E in the name box did not open the image export"
    xdotool key Escape
    within 30 gone 'ﾃﾞｻﾞｲﾝの画像出力' || fail "Escape did not close the image export"
    # Still in the name box: F1 opens the help, whose window Ctrl+W closes.
    help_by_f1
    xdotool key ctrl+w
    within 30 gone 'Quobrint ヘルプ' || fail "Ctrl+W in the help did not close it"
    # Ctrl+Q in the help ends the program, as in the main window.
    help_by_f1
    xdotool key ctrl+q
    within 30 ended || fail "Ctrl+Q in the help did not end the program"
    grep -q 'MainFormSize' "$XDG_CONFIG_HOME/quobrint.ini" || fail "the main window's place was not stored"
}

check_screen_reader() {
    local reader board_x board_y x y
    reader="$(dirname "$0")/screen_reader.py"
    # Two tails drawn: the list reads two items, the last selected.
    choose_tail
    activate_design 3
    read -r board_x board_y <<<"$(first_board)"
    xdotool mousemove "$board_x" "$board_y" click 1
    xdotool mousemove $((board_x + 40)) $((board_y + 10)) click 1
    "$debian_python" "$reader" steps 2 || fail "the step list reads wrong"
    # A click on the first item, where the reader says it stands, selects it.
    read -r x y <<<"$("$debian_python" "$reader" item-at 0)" || fail "the first item has no place"
    xdotool mousemove "$x" "$y" click 1
    "$debian_python" "$reader" selected 0 || fail "the click's selection is not read"
    # Saved, the design window holds its file in a hidden label.
    save_active "$work/fly.qrw"
    "$debian_python" "$reader" names "fly.qrw" || fail "names read wrong"
}

# The context menu's item, by its key, once the menu is up to take it: a key
# sent before reaches the board, which has none for it.
recipe_opened() {
    xdotool key r
    shown '^ﾚｼﾋﾟ - '
}

check_recipe() {
    local board_x board_y recipe mx my mw mh rx ry rw rh
    choose_tail
    activate_design 3
    read -r board_x board_y <<<"$(first_board)"
    xdotool mousemove "$board_x" "$board_y" click 1
    xdotool mousemove "$board_x" "$board_y" click 3
    within 10 recipe_opened || fail "the context menu's item opened no recipe window"
    recipe=$(window '^ﾚｼﾋﾟ - ')
    within 30 framed "$recipe" || fail "the recipe window got no frame"
    read -r mx my mw mh <<<"$(outer "$main")"
    read -r rx ry rw rh <<<"$(outer "$recipe")"
    echo "main window: $mx $my ${mw}x$mh; recipe window: $rx $ry ${rw}x$rh"
    [ "$rx" -ge $((mx + mw)) ] || fail "the recipe window stands over the main window"
    # The hook box has the focus as the window opens.
    within 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $recipe ]" || fail "the recipe window is not the active one"
    xdotool type --delay 20 "TMC 100"
    save_active "$work/recipe.qrw"
    [ "$(head -c 5 "$work/recipe.qrw")" = QRW20 ] || fail "the design with a hook was not saved in the second version"
    grep -q "TMC 100" "$work/recipe.qrw" || fail "the hook typed is not in the file"
}

# The window the window manager says is active, as xdotool names windows.
net_active() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # //p')" 2>/dev/null; }
main_active() { [ "$(net_active)" = "$main" ]; }
iconic() { xprop -id "$main" WM_STATE | grep -q 'Iconic'; }

check_handover() {
    local fly="$work/handed.qrw" rc files active
    cp "$(dirname "$0")/../../data/patterns/adams.qrw" "$fly"
    for files in "$fly" ""; do
        xdotool windowminimize "$main"
        within 30 iconic || fail "the main window did not minimise"
        # The second start hands over and ends; a start that ran on its own
        # would still be running when timeout ends it (124).
        timeout 20 "$program" $files >>"$work/program.log" 2>&1
        rc=$?
        [ "$rc" = 0 ] || fail "the second start ended with $rc"
        within 30 main_active || fail "the main window is not the active one after a second start with '$files': $(net_active), not $main"
        [ "$(named_quobrint)" = 1 ] || fail "a second start opened a main window of its own"
    done
    # The design window in front is the file's, opened once.
    active="$work/active.qrw"
    save_active "$active"
    cmp -s "$active" "$fly" || fail "the active design is not the file handed over"
}

# A start while the program asks about recovery copies at start-up hands
# its file over at once; the file opens once the question is answered.
check_handover_asked() {
    local fly="$work/handed.qrw" rc box
    cp "$(dirname "$0")/../../data/patterns/adams.qrw" "$fly"
    kill_with_unsaved_design
    start_program
    within 60 boxed || fail "the next start offered nothing: $(cat "$work/program.log")"
    timeout 20 "$program" "$fly" >>"$work/program.log" 2>&1
    rc=$?
    [ "$rc" = 0 ] || fail "a start during the question ended with $rc"
    [ "$(named_quobrint)" = 2 ] || fail "a start during the question showed a window of its own"
    box=$(message_box)
    [ -n "$box" ] || fail "the question went before it was answered"
    xdotool windowactivate --sync "$box" >/dev/null 2>&1
    xdotool key Return
    within 30 unboxed || fail "Enter did not answer the question"
    main=$(main_window)
    # Restored as ever, and the file handed over in front.
    restored_copy() { [ -s "$(copy_of 1 "$program_pid")" ]; }
    within 30 restored_copy || fail "the restored design was not copied again: $(ls -R "$recovery")"
    save_active "$work/active.qrw"
    cmp -s "$work/active.qrw" "$fly" || fail "the active design is not the file handed over"
}

# Every check but those that start the program themselves finds it running.
case $check in restoring | message | recovery-refused | book) ;; *) start_program ;; esac

case $check in
restoring) check_restoring ;;
message) check_message ;;
hints) check_hints ;;
centring) check_centring ;;
double-click) check_double_click ;;
undo) check_undo ;;
drag-across) check_drag_across ;;
quick-drags) check_quick_drags ;;
close-question) check_close_question ;;
recipe) check_recipe ;;
recovery) check_recovery ;;
recovery-refused) check_recovery_refused ;;
book) check_book ;;
minimise) check_minimise ;;
screen-reader) check_screen_reader ;;
keys) check_keys ;;
handover) check_handover ;;
handover-asked) check_handover_asked ;;
*) fail "no check named $check" ;;
esac
echo "PASS: $check"
