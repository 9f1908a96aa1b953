# Every script of the project that makes a scratch folder, given one it must not use (TMPDIR naming no
# folder, a file, a relative folder or a folder of the tree's data), stops with a line saying so and
# leaves the tree, its data/, the folder it was started in and the file system's root as they were; so
# does CheckRegeneration.cmake with its scratch folder missing, relative, or the tree or its data. The
# scripts run from a copy of the tree, so the tree they belong to is never at risk, and the programs
# they would start after a missing check are stand-ins that fail at once. No script makes a scratch
# folder or file but through scripts/scratch.sh.
set -u
tree=$(cd "$(dirname "$0")/../.." && pwd -P) || exit 1

# This test's own scratch folder is checked here, not by the check under test.
work=$(mktemp -d "${TMPDIR:-/tmp}/grellon-scratch-test.XXXXXX") || exit 1
case "$work" in
/?*) ;;
*) echo "FAIL: mktemp made \"$work\", no absolute path" && exit 1 ;;
esac
case "$work/" in
"$tree"/*) echo "FAIL: the test's scratch folder $work lies in the tree" && exit 1 ;;
esac
# A script that went wrong may have left files without write permission.
trap 'chmod -R u+w -- "$work"; rm -rf -- "$work"' EXIT

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

copy="$work/tree"
mkdir "$copy" "$work/cwd" "$work/cwd/relative" "$work/stubs" "$work/build" "$work/build/bench" || exit 1
# The tree without its history and its build folders.
tar -C "$tree" --exclude=./.git --exclude='./build*' --exclude-tag-all=CMakeCache.txt -cf - . |
    tar -C "$copy" -xf - || exit 1
: >"$work/file"
: >"$work/build/CMakeCache.txt"
cmake_program=$(command -v cmake) || exit 1
# What the scripts would start once past their scratch folder: the X server, the tools that drive and
# photograph it, the package manager and the build; the game and its swap counter for bench/live/run.
for program in Xvfb xdotool import convert compare identify bzfs bzflag apt-get sudo cmake; do
    printf '#!/bin/sh\nexit 1\n' >"$work/stubs/$program"
    chmod +x "$work/stubs/$program"
done
cp "$work/stubs/Xvfb" "$work/build/grellon_prototyp"
: >"$work/build/bench/libswap_counter.so"

# Every entry below a folder with its kind and mode, each file with its size, time and checksum, each
# link with its target. A folder's own time and size change when a refused scratch folder comes and goes.
manifest() {
    (cd "$1" && find . \( -type d -printf '%p %y %m\n' \) -o \( -type f -printf '%p %y %m %s %T@\n' \) -o \
        -printf '%p %y %l\n' | LC_ALL=C sort &&
        find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

# What an empty scratch path would write to: the file system's root and the folders there that the
# scripts write below ("$SCRATCH/work" and the like).
root_listing() {
    ls -A /
    local folder
    for folder in /work /game /peer; do
        [ -d "$folder" ] && ls -A "$folder" | sed "s|^|$folder/|"
    done
}

snapshot() {
    manifest "$copy"
    manifest "$work/cwd"
    root_listing
}

before=$(snapshot)

# expect_stopped WHAT PATTERN COMMAND...: the command fails, says PATTERN on standard error, and leaves
# everything as it was.
expect_stopped() {
    local what=$1 pattern=$2
    shift 2
    local status=0
    (cd "$work/cwd" && exec timeout 60 "$@") >"$work/out.txt" 2>"$work/err.txt" </dev/null || status=$?
    if [ "$status" -eq 0 ]; then
        fail "$what: ended with status 0"
    elif ! grep -qE -- "$pattern" "$work/err.txt"; then
        fail "$what: status $status without a line matching \"$pattern\"; it said:"
        cat "$work/out.txt" "$work/err.txt"
    fi
    local after
    after=$(snapshot)
    if [ "$after" != "$before" ]; then
        fail "$what: something changed in the tree's copy, the folder it ran in or at the root:"
        diff <(echo "$before") <(echo "$after") | head -n 20
        before=$after
    fi
}

# Scripts with their arguments: every end-to-end test, the benchmark runs, the sanitizer report check.
scripts=()
for script in "$copy"/tests/e2e/*.sh; do
    case "$script" in
    *_support.sh) ;;
    *) scripts+=("${script#"$copy"/}|$work/no-game $copy/data") ;;
    esac
done
scripts+=("bench/run|" "bench/live/run|$work/build $work/rows.txt" "tests/sanitize/report_check.sh|$work/no-program")

for tmpdir in "$work/none" "$work/file" relative "$copy/data"; do
    for row in "${scripts[@]}"; do
        IFS='|' read -r script arguments <<<"$row"
        # shellcheck disable=SC2086 # the arguments hold no blanks of their own
        expect_stopped "$script with TMPDIR=$tmpdir" "cannot make a scratch|refusing the scratch" \
            env -u DISPLAY -u LD_PRELOAD TMPDIR="$tmpdir" PATH="$work/stubs:$PATH" GRELLON_LIVE_ROUNDS=0 \
            bash "$copy/$script" $arguments
    done
done

# CheckRegeneration.cmake, with the data tools' stand-ins.
regeneration=("$cmake_program" -DMAKE_TEXTURES="$work/stubs/convert" -DMAKE_MODELS="$work/stubs/convert"
    -DSOURCE_DIR="$copy")
check_regeneration="$copy/tools/CheckRegeneration.cmake"
expect_stopped "CheckRegeneration.cmake without SCRATCH" "-DSCRATCH not given" \
    "${regeneration[@]}" -DBUILD_DIR="$work/build" -P "$check_regeneration"
for scratch in regenerated "$copy" "$copy/data" "$work/cwd"; do
    expect_stopped "CheckRegeneration.cmake with SCRATCH=$scratch" "refusing the scratch folder" \
        "${regeneration[@]}" -DBUILD_DIR="$work/build" -DSCRATCH="$scratch" -P "$check_regeneration"
done
expect_stopped "CheckRegeneration.cmake with the tree as its build tree" "refusing the scratch folder" \
    "${regeneration[@]}" -DBUILD_DIR="$copy" -DSCRATCH="$copy/data" -P "$check_regeneration"

# Nothing but the shared check makes a scratch folder or file.
while IFS= read -r -d '' file; do
    case "$file" in
    scripts/scratch.sh | tests/scripts/scratch_refused.sh) ;;
    *) grep -n 'mktemp' "$tree/$file" | sed "s|^|$file:|" | grep . && fail "$file calls mktemp itself" ;;
    esac
done < <(cd "$tree" && find scripts tests bench tools .ci -type f \
    \( -name '*.sh' -o -name '*.cmake' -o -name run -o -perm -u+x \) -print0)

[ "$failed" -eq 0 ] && echo "PASS"
exit "$failed"
