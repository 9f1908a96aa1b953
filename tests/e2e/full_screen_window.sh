# Full screen configured where no video mode can be set (as on this X server): the program opens a
# window of the configured size, enlarges it to the screen, shows the menu and still ends on Escape.
source "$(dirname "$0")/e2e_support.sh" || exit 1

copy_data
sed -i 's/^fullscreenmode=false$/fullscreenmode=true/' "$SCRATCH/work/data/config/glutconfig.ini"
grep -q '^fullscreenmode=true$' "$SCRATCH/work/data/config/glutconfig.ini" || fail "cannot switch full screen on"
start_x_server
start_game

window_fills_screen() {
    local window
    window="$(xdotool search --name '^grellon prototyp$' 2>/dev/null | head -n1)"
    [ -n "$window" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ]
}

wait_until 60 "no window filling the 1280x1024 screen appeared" window_fills_screen
game_running || fail "the program ended instead of opening a window"
xdotool mousemove 640 512
xdotool key Escape
wait_for_exit 30
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after Escape, expected 0"
echo "PASS"
