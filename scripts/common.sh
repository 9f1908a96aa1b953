# Shared by scripts/play, scripts/test and bench/run: dependency install, build, display, and the checked
# scratch folders of scripts/scratch.sh.
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh" || exit 1

# What the README commands need on a bare Debian 12 root (mmdebstrap --variant=minbase, git added),
# found by running them there: such a root lacks what recommends bring in elsewhere. One line per group,
# its reason above it.

# The game: what ./scripts/play needs to build and run it.
GRELLON_PLAY_PACKAGES=(
    # the build; cmake only recommends make
    g++ make cmake pkg-config
    # the window, GL (Mesa's renderer where there is no GPU) and the physics
    freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri libbullet-dev
    # the picture files: textures, skins, height and colour maps
    libdevil-dev libpng-dev libjpeg-dev libgraphicsmagick1-dev
    # a virtual display where there is none, as the play command's hint says; xvfb-run needs xauth,
    # which xvfb only recommends
    xvfb xauth
)

# What the tests, the fuzz targets and the benchmarks add to the game's packages.
GRELLON_TEST_PACKAGES=(
    # the end-to-end tests press keys in the game's window and read its frames
    xdotool imagemagick
    # glxinfo and xwd, to look into the virtual display
    mesa-utils x11-apps
    # the test and benchmark programs
    googletest libgtest-dev libbenchmark-dev
    # the sanitizer tree and the fuzz targets; llvm-14 holds the sanitizers' symbolizer
    clang libclang-rt-14-dev llvm-14
)

# A busy package manager (unattended upgrades after a boot) is waited for this long, in all.
package_lock_seconds=300

# Whether another process holds FILE's lock. apt and dpkg lock with fcntl, which flock(1) does not see;
# the kernel's answer also covers holders in other containers sharing the file, which /proc/locks hides.
# Run with the install's sudo: the lock files are root's.
lock_held() {
    [ -e "$1" ] || return 1
    "${sudo[@]}" perl -MFcntl -e '
        open(my $file, "<", $ARGV[0]) or exit 1;
        # All zeros but the type, whatever the layout of struct flock: a write lock on the whole file.
        my $lock = pack("s x30", F_WRLCK);
        fcntl($file, F_GETLK, $lock) or exit 1;
        exit(unpack("s", $lock) == F_UNLCK);' "$1"
}

# Says, once per install, that the package manager is busy when another program holds one of the locks.
say_when_busy() {
    "$said_busy" && return 0
    local lock
    for lock in "$@"; do
        if lock_held "$lock"; then
            echo "The package manager is busy (another program holds $lock):" \
                "waiting for it, up to $((package_lock_seconds / 60)) minutes"
            said_busy=true
            return 0
        fi
    done
}

# Waits until no other program holds FILE's lock, or until the install's deadline.
wait_for_lock() {
    say_when_busy "$1"
    while lock_held "$1" && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 1
    done
}

# run_apt LOCK... -- ARGUMENT...: apt-get with the arguments once none of the locks is held. apt-get
# waits for dpkg's locks (its lock timeout) but fails at once on the list lock (update) and the archive
# lock (the download), and another program can take a lock between the look and apt-get's own: a run
# that failed while a lock is held runs again when it is free, until the deadline.
run_apt() {
    local locks=()
    while [ "$1" != "--" ]; do
        locks+=("$1")
        shift
    done
    shift
    local lock status
    while true; do
        for lock in "${locks[@]}"; do
            wait_for_lock "$lock"
        done
        status=0
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get \
            -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)) "$@" || status=$?
        [ "$status" -ne 0 ] && [ "$SECONDS" -lt "$deadline" ] || return "$status"
        for lock in "${locks[@]}"; do
            lock_held "$lock" && continue 2
        done
        return "$status"
    done
}

# install_packages PACKAGE...: installs the packages that are missing, with sudo when not root; a second
# run costs nothing.
install_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    local said_busy=false deadline=$((SECONDS + package_lock_seconds))
    run_apt /var/lib/apt/lists/lock -- update -qq
    run_apt /var/cache/apt/archives/lock /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock -- \
        install -y -qq --no-install-recommends "${missing[@]}"
}

# install_dependencies play|test: the game's packages (play), or the game's with the tests' (test).
install_dependencies() {
    case "$1" in
    play) install_packages "${GRELLON_PLAY_PACKAGES[@]}" ;;
    test) install_packages "${GRELLON_PLAY_PACKAGES[@]}" "${GRELLON_TEST_PACKAGES[@]}" ;;
    *) echo "install_dependencies: play or test, not \"$1\"" >&2 && return 2 ;;
    esac
}

# configure_tree DIR BUILD_TYPE [extra cmake arguments...]
configure_tree() {
    local dir=$1 type=$2
    shift 2
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

# build_tree DIR BUILD_TYPE [extra cmake arguments...]; the && keeps a failed configure from
# building an older set-up when the caller tests the status (which turns set -e off).
build_tree() {
    configure_tree "$@" && cmake --build "$1" --parallel "$(nproc)"
}

# The sanitizer tree: clang with ASan, LSan and UBSan, and the fuzz targets, built without benchmarks
# and with light optimisation, which keeps both its build and its tests quick.
sanitized_tree_arguments=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGRELLON_FUZZ=ON
    -DGRELLON_BUILD_BENCH=OFF "-DCMAKE_CXX_FLAGS_SANITIZE=-O1 -gline-tables-only"
    "-DCMAKE_C_FLAGS_SANITIZE=-O1 -gline-tables-only")

configure_sanitized_tree() {
    configure_tree "$1" Sanitize "${sanitized_tree_arguments[@]}"
}

build_sanitized_tree() {
    build_tree "$1" Sanitize "${sanitized_tree_arguments[@]}"
}

# The first display number with neither a lock file nor a listening socket: a server of another root
# (a chroot with a /tmp of its own) shows only by its abstract socket.
free_display_number() {
    local n=99
    while [ -e "/tmp/.X$n-lock" ] || grep -qF "@/tmp/.X11-unix/X$n" /proc/net/unix 2>/dev/null; do
        n=$((n + 1))
    done
    echo "$n"
}

# Runs a command with a display: the present one, or a private Xvfb server. The server does not reset
# when its last client leaves: the next GL test of a parallel run may be connecting just then.
run_with_display() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -n "$(free_display_number)" -s '-screen 0 1280x1024x24 -noreset' "$@"
    fi
}

# Shared with the scripts that run the program from outside (tests/e2e, bench/live/run), which set
# SCRATCH and XVFB_PID and give a fail function.

# Repeats the command every 0.1 s until it succeeds; fails with the message after the seconds given.
wait_until() {
    local seconds="$1" message="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && fail "$message (waited ${seconds} s)"
        sleep 0.1
    done
}

# An X server of the script's own; DISPLAY names it. No reset when the last client leaves: the next
# program may be connecting just then. Keys repeat only after a minute: the scripts hold keys for as
# long as they wait, and a game starved of time can read a repeat's release before its press, as a
# real release.
start_x_server() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -ardelay 60000 3>"$SCRATCH/display" 2>"$SCRATCH/xvfb.txt" &
    XVFB_PID=$!
    wait_until 20 "the X server did not start" test -s "$SCRATCH/display"
    export DISPLAY=":$(head -n1 "$SCRATCH/display")"
}

# copy_game_data FROM DIR: the data tree FROM as DIR/data, with empty mesh caches (other runs may be
# writing FROM's meanwhile).
copy_game_data() {
    mkdir -p "$2/data/model_cooked" "$2/data/config/cookedmodel_config"
    tar -C "$1" --exclude=cookedmodel_config --exclude=model_cooked -cf - config level model textures |
        tar -C "$2/data" -xf - || fail "cannot copy $1"
}
