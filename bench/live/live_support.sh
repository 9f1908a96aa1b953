# Shared by bench/live/run, after scripts/common.sh: the two games started with the swap counter, and
# the figures taken from the swap logs. Sourced with root, build, game, counter, rows, GAME_W, GAME_H,
# WARM_UP, COUNTED and PLAY set.

SCRATCH=$(make_scratch -d grellon-live) || exit 1
XVFB_PID=""
RUNNING=()

cleanup() {
    local pid
    for pid in "${RUNNING[@]}"; do
        kill "$pid" 2>/dev/null
    done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    remove_scratch "$SCRATCH"
}
trap cleanup EXIT

fail() {
    echo "bench/live: $*" >&2
    exit 1
}

# The other game belongs to the benchmark only: it is installed here, never with the game's packages.
install_peer() {
    install_packages bzflag || fail "cannot install bzflag"
}

# A fresh copy of the data for each start, whose window is 800 x 600 and whose mesh caches start empty:
# every run then plays the same first start of lvl1.
prepare_game_data() {
    rm -rf "${SCRATCH:?}/game"
    copy_game_data "$root/data" "$SCRATCH/game"
    sed -i -e "s/^reswidth=.*/reswidth=$GAME_W/" -e "s/^resheight=.*/resheight=$GAME_H/" \
        "$SCRATCH/game/data/config/glutconfig.ini"
    mkdir -p "$SCRATCH/peer"
}

lines_of() {
    if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi
}

log_longer_than() {
    [ "$(lines_of "$1")" -gt "$2" ]
}

console_has() {
    grep -qF -- "$2" "$1" 2>/dev/null
}

window_of() {
    WINDOW="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)"
    [ -n "$WINDOW" ]
}

# Sets WIN_X, WIN_Y, WIN_W and WIN_H of the window found last.
window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
}

# The swap that ends the longest gap among the ten after the line given: the level start and its first
# frame lie in that gap. Prints its line number.
first_level_frame() {
    awk -v from="$2" 'NR > from && NR <= from + 10 { if (NR > from + 1 && $1 - last > gap) { gap = $1 - last; at = NR } last = $1 }
        END { print at ? at : from + 1 }' "$1"
}

# Frames per second between WARM_UP and WARM_UP + COUNTED seconds after the swap on the line given.
rate_after() {
    awk -v from="$2" -v warm="$WARM_UP" -v counted="$COUNTED" '
        NR == from { t0 = $1 + warm * 1e9; t1 = t0 + counted * 1e9 }
        NR > from && $1 >= t0 && $1 < t1 { ++n }
        END { printf "%.1f\n", n / counted }' "$1"
}

# The frame times, in ms, of the frames counted by rate_after: the gaps between their swaps.
frame_times_after() {
    awk -v from="$2" -v warm="$WARM_UP" -v counted="$COUNTED" '
        NR == from { t0 = $1 + warm * 1e9; t1 = t0 + counted * 1e9 }
        NR > from && $1 >= t0 && $1 < t1 { if (n++) print ($1 - last) / 1e6; last = $1 }' "$1"
}

# MEDIAN, P99 and LONGEST of the frame times in the file given, which it sorts.
frame_time_figures() {
    sort -g -o "$1" "$1"
    local count
    count=$(wc -l <"$1")
    [ "$count" -gt 10 ] || fail "$1 holds $count frame times"
    MEDIAN=$(sed -n "$(((count + 1) / 2))p" "$1")
    P99=$(sed -n "$(((count * 99 + 99) / 100))p" "$1")
    LONGEST=$(tail -n1 "$1")
}

# Starts the game in its data copy with the swap counter, enters lvl1 from the menu and sets LEVEL_FRAME to
# the swap log line of the level's first frame. Options "all_on" switches on the help lines (F1) and the
# transparency (F9) and holds the mini-map key (m), as a player does: the map shows while it is held.
start_game_on_level() {
    local log="$1" options="$2"
    prepare_game_data
    (cd "$SCRATCH/game" && GRELLON_SWAP_LOG="$log" LD_PRELOAD="$counter" exec "$game" \
        >"$SCRATCH/game.out" 2>"$SCRATCH/game.err") &
    GAME_PID=$!
    RUNNING+=("$GAME_PID")
    wait_until 60 "no game window appeared" window_of '^grellon prototyp$'
    window_geometry
    # bzflag gives the keyboard to its own window; once it is gone the focus is nobody's, and without a
    # window manager no key would reach the next game.
    xdotool windowfocus --sync "$WINDOW"
    xdotool mousemove "$((WIN_X + WIN_W / 2))" "$((WIN_Y + WIN_H * 30 / 100 + 48))"
    # The menu draws when something changes on it: one swap shows it is up.
    wait_until 60 "the game's menu was not drawn" log_longer_than "$log" 0
    local before
    before=$(lines_of "$log")
    xdotool click 1
    wait_until 60 "a click on the start item did not start lvl1" console_has "$SCRATCH/game.out" "InitGL"
    wait_until 120 "lvl1 drew no frames" log_longer_than "$log" "$((before + 10))"
    LEVEL_FRAME=$(first_level_frame "$log" "$before")
    if [ "$options" = all_on ]; then
        xdotool key F1 F9
        xdotool keydown m
    fi
}

# With GRELLON_LIVE_SHOTS set to a folder, a picture of the screen as the counting starts goes there, so
# one can see what was measured.
keep_shot() {
    [ -n "${GRELLON_LIVE_SHOTS:-}" ] || return 0
    mkdir -p "$GRELLON_LIVE_SHOTS"
    import -window root "$GRELLON_LIVE_SHOTS/$1-$(date +%H%M%S).png" 2>/dev/null
}

keep_pacing_logs() {
    [ -n "${GRELLON_LIVE_LOGS:-}" ] || return 0
    mkdir -p "$GRELLON_LIVE_LOGS"
    cp "$SCRATCH/pacing.log" "$SCRATCH/frames.txt" "$GRELLON_LIVE_LOGS/"
}

stop() {
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# Player 1 drives as a player does, until the process is ended: ahead all the time, and every 4 s a turn
# to the left for 1.6 s. On lvl1 that is a loop of about 40 units' radius among the houses and the
# computer tanks; with shorter turns the loop is wider than the terrain, and the tank spends most of the
# minute pressed against the wall at its edge, looking at the sky. The arguments name the functions that
# drive ahead, start the turn and end it.
drive_with_turns() {
    "$1"
    while sleep 4; do
        "$2"
        sleep 1.6
        "$3"
    done
}

# Our game is driven with keys held: w ahead, a to the left.
ours_ahead() { xdotool keydown w; }
ours_turn() { xdotool keydown a; }
ours_straight() { xdotool keyup a; }

# bzflag is driven by the pointer's place in its window: above the middle ahead, to its left a left turn,
# both near the top speed. A tank that was shot starts again at the next turn ("i").
peer_ahead() { xdotool mousemove "$((WIN_X + WIN_W / 2))" "$((WIN_Y + WIN_H / 3))"; }
peer_turn() {
    xdotool key i
    xdotool mousemove "$((WIN_X + WIN_W / 2 - WIN_W / 8))" "$((WIN_Y + WIN_H / 3))"
}

# DRIVER: the process that drives player 1 with the three functions given (see drive_with_turns).
start_driving() {
    drive_with_turns "$@" &
    DRIVER=$!
    RUNNING+=("$DRIVER")
}

# Ends the driving; the keys it may hold are let go of.
stop_driving() {
    stop "$DRIVER"
    xdotool keyup a w
}

# RATE: frames per second of the game on lvl1 with the options given (second argument), player 1
# standing at its start or driving (first argument).
game_rate() {
    local log="$SCRATCH/game-$2-$RANDOM.log"
    start_game_on_level "$log" "$2"
    [ "$1" = driving ] && start_driving ours_ahead ours_turn ours_straight
    sleep "$WARM_UP"
    keep_shot "game-$1-$2"
    sleep "$((COUNTED + 1))"
    [ "$1" = driving ] && stop_driving
    [ "$2" = all_on ] && xdotool keyup m
    stop "$GAME_PID"
    RATE=$(rate_after "$log" "$LEVEL_FRAME")
}

# RATE: frames per second of bzflag's solo game with three robots, the player's tank spawned and standing
# or driving (the argument). A driving round adds its frame times to peer-frames.txt.
peer_rate() {
    local log="$SCRATCH/peer-$RANDOM.log" port=$((20000 + RANDOM % 20000))
    /usr/games/bzfs -p "$port" >"$SCRATCH/bzfs.out" 2>&1 &
    local server=$!
    RUNNING+=("$server")
    (cd "$SCRATCH/peer" && HOME="$SCRATCH/peer" GRELLON_SWAP_LOG="$log" LD_PRELOAD="$counter" exec /usr/games/bzflag \
        -solo 3 -window "${GAME_W}x${GAME_H}" -nolist -nomotd "player@localhost:$port" \
        >"$SCRATCH/peer.out" 2>&1) &
    local client=$!
    RUNNING+=("$client")
    wait_until 60 "no bzflag window appeared" window_of '^BZFlag'
    window_geometry
    xdotool mousemove "$((WIN_X + WIN_W / 2))" "$((WIN_Y + WIN_H / 2))"
    # The robots join within the first frames; the warm-up leaves them time to spread out.
    wait_until 60 "bzflag drew no frames" log_longer_than "$log" 30
    local start
    start=$(lines_of "$log")
    # "i" spawns the player's tank.
    xdotool key i
    [ "$1" = driving ] && start_driving peer_ahead peer_turn peer_ahead
    sleep "$WARM_UP"
    keep_shot "peer-$1"
    sleep "$((COUNTED + 1))"
    [ "$1" = driving ] && stop "$DRIVER"
    stop "$client"
    stop "$server"
    RATE=$(rate_after "$log" "$start")
    [ "$1" = driving ] && frame_times_after "$log" "$start" >>"$SCRATCH/peer-frames.txt"
}

largest() {
    printf '%s\n' "$@" | sort -g | tail -n1
}

smallest() {
    printf '%s\n' "$@" | sort -g | head -n1
}

# A row of the table: figure, first label and value, second label and value, goal (<=, < or >=), target.
record_row() {
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >>"$rows"
}

# A minute of lvl1 as a player plays it: player 1 drives ahead and turns now and then, toward the
# computer tanks, which fire at it once it is in their range. Frame times are the gaps between swaps.
play_for_pacing() {
    local log="$SCRATCH/pacing.log"
    start_game_on_level "$log" default
    start_driving ours_ahead ours_turn ours_straight
    sleep "$PLAY"
    stop_driving
    stop "$GAME_PID"
    awk -v from="$LEVEL_FRAME" -v play="$PLAY" 'NR == from { t0 = $1; last = $1 }
        NR > from && $1 - t0 <= play * 1e9 { print ($1 - last) / 1e6; last = $1 }' "$log" >"$SCRATCH/frames.txt"
    frame_time_figures "$SCRATCH/frames.txt"
    keep_pacing_logs
    echo "pacing: $(wc -l <"$SCRATCH/frames.txt") frames in ${PLAY} s, median $MEDIAN ms, 99th percentile" \
        "$P99 ms, longest $LONGEST ms; $(grep -c "" "$SCRATCH/game.out") console lines"
    record_row "pacing 99th percentile" "99th percentile frame, ms" "$P99" "median frame, ms" "$MEDIAN" "<=" 2
    record_row "pacing longest frame" "longest after the first, ms" "$LONGEST" "limit, ms" 50 "<=" 1
    [ -f "$SCRATCH/peer-frames.txt" ] || return 0
    # bzflag's frames while it drove, by the same counter: the goal is met also where ours is no worse.
    local ours
    ours=$(awk -v p="$P99" -v m="$MEDIAN" 'BEGIN { printf "%.3f", p / m }')
    frame_time_figures "$SCRATCH/peer-frames.txt"
    echo "bzflag pacing while driving: $(wc -l <"$SCRATCH/peer-frames.txt") frames, median $MEDIAN ms," \
        "99th percentile $P99 ms, longest $LONGEST ms"
    record_row "bzflag pacing 99th" "99th percentile frame, ms" "$P99" "median frame, ms" "$MEDIAN" "<=" 2
    record_row "pacing against bzflag" "ours 99th / median" "$ours" "bzflag 99th / median" \
        "$(awk -v p="$P99" -v m="$MEDIAN" 'BEGIN { printf "%.3f", p / m }')" "<=" 1
}
