# Ten rounds as a player plays them: from the menu into the game, player 1 drives, turns and fires until the
# picture has moved, Escape back to the menu, and again. The first rounds fill what stays for the whole
# run; from the third round to the tenth the resident memory in the menu stays within 3 %. Nothing is
# written to standard error, and Escape in the menu ends the program with status 0. Under the sanitizers,
# whose quarantine holds freed memory on purpose, three rounds are played and the memory is not checked.
source "$(dirname "$0")/game_frame_support.sh" || exit 1

ROUNDS=10
under_sanitizers && ROUNDS=3
SETTLED_FROM=3
TOLERANCE_PERCENT=3

resident_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status"
}

starts_seen() {
    [ "$(grep -o InitGL "$SCRATCH/out.txt" | wc -l)" -ge "$1" ]
}

copy_data
start_x_server
open_menu

declare -a resident
for round in $(seq 1 "$ROUNDS"); do
    point_at "$START_ITEM_X" "$START_ITEM_Y"
    xdotool click 1
    wait_until 60 "round $round: the click on the start item did not print \"InitGL\"" starts_seen "$round"
    wait_until 30 "round $round: the game did not replace the menu on screen" level_replaced_menu
    shoot "$SCRATCH/before.png"
    xdotool keydown w keydown a keydown q
    wait_until 20 "round $round: driving, turning and firing did not change the picture" picture_moved
    xdotool keyup q keyup a keyup w
    xdotool key Escape
    wait_until 30 "round $round: Escape did not bring the menu back" menu_back
    game_running || fail "round $round: leaving the game ended the program"
    resident[$round]=$(resident_kb)
done
echo "resident memory in the menu after each round (kB): ${resident[*]}"

xdotool key Escape
wait_for_exit 30
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after Escape in the menu, expected 0"
[ ! -s "$SCRATCH/err.txt" ] || fail "the session wrote to standard error"
if ! under_sanitizers; then
    least=${resident[$SETTLED_FROM]}
    most=$least
    for round in $(seq "$SETTLED_FROM" "$ROUNDS"); do
        [ "${resident[$round]}" -lt "$least" ] && least=${resident[$round]}
        [ "${resident[$round]}" -gt "$most" ] && most=${resident[$round]}
    done
    [ $((most * 100)) -le $((least * (100 + TOLERANCE_PERCENT))) ] ||
        fail "resident memory from round $SETTLED_FROM to $ROUNDS ranged from $least to $most kB," \
            "more than $TOLERANCE_PERCENT %"
fi
echo "PASS"
