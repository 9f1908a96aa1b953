# Shared by the end-to-end scripts: a scratch working directory with a copy of the data, an X server
# of our own, the program started in the background, and waits with deadlines.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh" || exit 1

GAME="$1"
DATA="$2"
# A preload from the test launcher is meant for the game alone: with the GL driver preloaded, every
# tool this script starts (hundreds of them while it polls) takes a second or more to start.
GAME_PRELOAD="${LD_PRELOAD:-}"
unset LD_PRELOAD
# ImageMagick's worker threads only wait for each other on a machine busy with parallel tests.
export MAGICK_THREAD_LIMIT=1
SCRATCH=$(make_scratch -d grellon-e2e) || exit 1
XVFB_PID=""
GAME_PID=""

cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    remove_scratch "$SCRATCH"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for f in "$SCRATCH"/out.txt "$SCRATCH"/err.txt; do
        [ -f "$f" ] && { echo "--- $(basename "$f"):"; cat "$f"; echo; }
    done
    exit 1
}

copy_data() {
    copy_game_data "$DATA" "$SCRATCH/work"
}

# Starts the program in the background, run by the command given, if any (another user's, for example).
start_game() {
    (cd "$SCRATCH/work" && exec "$@" env LD_PRELOAD="$GAME_PRELOAD" "$GAME" >"$SCRATCH/out.txt" 2>"$SCRATCH/err.txt") &
    GAME_PID=$!
}

game_running() {
    kill -0 "$GAME_PID" 2>/dev/null
}

game_stopped() {
    ! game_running
}

# Waits for the program to end and sets GAME_STATUS.
wait_for_exit() {
    wait_until "$1" "the program did not end" game_stopped
    wait "$GAME_PID"
    GAME_STATUS=$?
    GAME_PID=""
}

# The sanitizer tree's launcher sets the sanitizers' options: there a session is many times slower, and
# it runs the code paths that matter for memory errors rather than every check of the ordinary tree.
under_sanitizers() {
    [ -n "${ASAN_OPTIONS:-}" ]
}

console_has() {
    grep -qF -- "$1" "$SCRATCH/out.txt" 2>/dev/null
}
