# Without data/config/mainmenu.ini the program ends before main with status 1 and one line naming the
# file on standard error.
source "$(dirname "$0")/e2e_support.sh" || exit 1

copy_data
rm "$SCRATCH/work/data/config/mainmenu.ini"
start_x_server
start_game
wait_for_exit 60
[ "$GAME_STATUS" -eq 1 ] || fail "exit status $GAME_STATUS, expected 1"
grep -qF 'data/config/mainmenu.ini' "$SCRATCH/err.txt" || fail "no line on standard error names the file"
[ "$(wc -l <"$SCRATCH/err.txt")" -eq 1 ] || fail "expected exactly one line on standard error"
echo "PASS"
