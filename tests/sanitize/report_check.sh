# Runs each fault of the fault program through the test launcher: the program must fail, and the
# report must name the fault, and the function and source line it happened in (a symbolized stack).
# Arguments: the fault program, then the launcher and its arguments.
set -u
source "$(dirname "$0")/../../scripts/scratch.sh" || exit 1
PROGRAM="$1"
shift
OUT=$(make_scratch -f grellon-report) || exit 1
trap 'remove_scratch "$OUT"' EXIT

# fault | the report's headline | the function the stack trace names
CASES=(
    "heap-overflow|ERROR: AddressSanitizer: heap-buffer-overflow|writePastTheBlock"
    "leak|ERROR: LeakSanitizer: detected memory leaks|loseTheBlock"
    "signed-overflow|runtime error: signed integer overflow|overflowASignedSum"
)

failed=0
for row in "${CASES[@]}"; do
    IFS='|' read -r fault headline function <<<"$row"
    "$@" "$PROGRAM" "$fault" >"$OUT" 2>&1
    status=$?
    problem=""
    if [ "$status" -eq 0 ]; then
        problem="the program ended with status 0"
    elif ! grep -qF -- "$headline" "$OUT"; then
        problem="no \"$headline\""
    elif grep -qF -- "invalid path to external symbolizer" "$OUT"; then
        problem="the symbolizer was not found"
    elif ! grep -qE -- "in (\(anonymous namespace\)::)?$function(\(int\))? .*SanitizerFault\.cpp:[0-9]+" "$OUT"; then
        problem="no stack frame naming $function at a line of SanitizerFault.cpp"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: $fault: $problem (status $status); the report:"
        cat "$OUT"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "PASS"
exit "$failed"
