# Shared by scripts/play, scripts/test and bench/run: dependency install, build, display.

GRELLON_PACKAGES=(g++ cmake pkg-config freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
    libdevil-dev libpng-dev libjpeg-dev libgraphicsmagick1-dev libbullet-dev xvfb xauth mesa-utils xdotool imagemagick x11-apps googletest
    libgtest-dev libbenchmark-dev clang libclang-rt-14-dev)

# Installs only the Debian packages that are missing; a second run costs nothing.
install_dependencies() {
    local missing=()
    local p
    for p in "${GRELLON_PACKAGES[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_tree DIR BUILD_TYPE [extra cmake arguments...]
build_tree() {
    local dir=$1 type=$2
    shift 2
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

# The sanitizer tree: clang with ASan, LSan and UBSan, and the fuzz targets, built without benchmarks
# and with light optimisation, which keeps both its build and its tests quick.
build_sanitized_tree() {
    build_tree "$1" Sanitize -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGRELLON_FUZZ=ON \
        -DGRELLON_BUILD_BENCH=OFF "-DCMAKE_CXX_FLAGS_SANITIZE=-O1 -gline-tables-only" \
        "-DCMAKE_C_FLAGS_SANITIZE=-O1 -gline-tables-only"
}

# Runs a command with a display: the present one, or a private Xvfb server. The server does not reset
# when its last client leaves: the next GL test of a parallel run may be connecting just then.
run_with_display() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' "$@"
    fi
}
