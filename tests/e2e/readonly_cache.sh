# The data folder installed read-only, as a system-wide install or another user's copy: the mesh caches
# cannot be written. The first level is played all the same, with every actor made, and one line names
# the cache folder. Root writes through any permission bits, so as root the program runs as "nobody".
source "$(dirname "$0")/game_frame_support.sh" || exit 1

# The scratch folder must stay removable for a user without root's rights.
trap 'chmod -R u+w "$SCRATCH" 2>/dev/null; cleanup' EXIT
copy_data
chmod -R a-w "$SCRATCH/work/data"
chmod a+rx "$SCRATCH"
GAME_USER=()
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || fail "setpriv is needed to run the program as another user than root"
    GAME_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    # The build tree and the leak suppressions may lie in a folder only root can enter: nobody runs copies.
    cp "$GAME" "$SCRATCH/grellon_prototyp"
    GAME="$SCRATCH/grellon_prototyp"
    suppressions=$(sed -En 's/(^|.*:)suppressions=([^:]*).*/\2/p' <<<"${LSAN_OPTIONS:-}")
    if [ -n "$suppressions" ]; then
        cp "$suppressions" "$SCRATCH/lsan.supp"
        export LSAN_OPTIONS=${LSAN_OPTIONS/$suppressions/$SCRATCH/lsan.supp}
    fi
fi

start_x_server
start_game "${GAME_USER[@]}"
wait_for_menu
point_at "$START_ITEM_X" "$START_ITEM_Y"
enter_game
wait_until 30 "no line named the unwritable cache folder" console_has "data/model_cooked/"
console_has "Can't create actor" && fail "a physics actor was not made"
[ "$(cat "$SCRATCH/out.txt" "$SCRATCH/err.txt" | grep -cF "data/model_cooked/")" -eq 1 ] ||
    fail "expected one line naming data/model_cooked/"
grep -qF 'cannot be written' "$SCRATCH/out.txt" || fail "the line does not say the folder cannot be written"
[ -z "$(find "$SCRATCH/work/data/model_cooked" "$SCRATCH/work/data/config/cookedmodel_config" -mindepth 1)" ] ||
    fail "something was written into a read-only cache folder"
xdotool key Escape
wait_until 30 "Escape in the game did not bring the menu back" menu_back
xdotool key Escape
wait_for_exit 30
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS, expected 0"
echo "PASS"
