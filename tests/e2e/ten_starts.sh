# Ten starts of the game from the menu, each a fresh world, each left again with Escape: the resident
# memory after the tenth start is within 5 % of that after the second (the first start fills what stays
# for the whole run; after it the blocks in use are the same at every start and only their layout in the
# heap still moves, by about 1 %). Under the sanitizers, whose quarantine holds freed memory on purpose,
# three starts and the clean exit are checked but not the memory.
source "$(dirname "$0")/e2e_support.sh"
source "$(dirname "$0")/menu_support.sh"

resident_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status"
}

starts_seen() {
    [ "$(grep -o InitGL "$SCRATCH/out.txt" | wc -l)" -ge "$1" ]
}

copy_data
start_x_server
start_game
wait_for_menu

STARTS=10
under_sanitizers && STARTS=3
declare -a resident
for start in $(seq 1 "$STARTS"); do
    point_at "$START_ITEM_X" "$START_ITEM_Y"
    xdotool click 1
    wait_until 60 "start $start: the click on the start item did not print \"InitGL\"" starts_seen "$start"
    wait_until 30 "start $start: the game did not replace the menu on screen" game_frame_shown
    resident[$start]=$(resident_kb)
    xdotool key Escape
    wait_until 30 "start $start: Escape did not bring the menu back" menu_back
done
echo "resident memory after each start (kB): ${resident[*]}"

xdotool key Escape
wait_for_exit 30
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after Escape in the menu, expected 0"
if ! under_sanitizers; then
    [ $((resident[10] * 100)) -le $((resident[2] * 105)) ] ||
        fail "resident memory grew from ${resident[2]} kB after the second start to ${resident[10]} kB after the tenth"
fi
echo "PASS"
