# Scratch folders and files of the project's scripts, made by mktemp and refused unless their path is
# absolute and lies outside the project's tree. The scripts copy, delete, change modes and edit in place
# there: with an empty path that would happen at the file system's root, with a relative one wherever
# the script stands, with one in the tree to the project's own files. Sourced by scripts/common.sh and
# by the scripts that need only this.

# The tree this file belongs to, with every link resolved.
GRELLON_TREE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P) ||
    { echo "${0##*/}: cannot find the project's tree from ${BASH_SOURCE[0]}" >&2; exit 1; }

# Whether PATH is FOLDER or lies below it; both absolute and resolved.
path_within() {
    [ "$1" = "$2" ] || [ "$2" = / ] || case "$1" in "$2"/*) ;; *) false ;; esac
}

# scratch_refusal PATH: says on standard output why the path is no place for scratch files, or nothing
# and fails when it is one: an absolute path outside the tree, neither the root nor a folder holding
# the tree.
scratch_refusal() {
    local path=$1 real
    case "$path" in
    "") echo "its path is empty" && return 0 ;;
    /*) ;;
    *) echo "its path $path is relative" && return 0 ;;
    esac
    if [ -d "$path" ]; then
        real=$(cd "$path" && pwd -P) || { echo "$path cannot be entered" && return 0; }
    else
        real=$(cd "$(dirname "$path")" && pwd -P) ||
            { echo "the folder of $path cannot be entered" && return 0; }
        real=${real%/}/$(basename "$path")
    fi
    if path_within "$real" "$GRELLON_TREE"; then
        echo "$path lies in the project's tree $GRELLON_TREE"
    elif path_within "$GRELLON_TREE" "$real"; then
        echo "$path holds the project's tree $GRELLON_TREE"
    else
        return 1
    fi
}

# make_scratch -d|-f NAME [PARENT]: a new folder (-d) or file (-f) named NAME.XXXXXX in PARENT (TMPDIR,
# else /tmp), its path on standard output. Where it cannot be made, or its path is refused, a line on
# standard error says so, a refused one is taken away again, and the status is 1: callers write
# `scratch=$(make_scratch -d name) || exit 1`.
make_scratch() {
    local kind=$1 name=$2 parent=${3:-${TMPDIR:-/tmp}} path why
    local what="scratch file" options=()
    if [ "$kind" = -d ]; then
        what="scratch folder"
        options=(-d)
    fi
    path=$(mktemp "${options[@]}" "$parent/$name.XXXXXX") ||
        { echo "${0##*/}: cannot make a $what in $parent" >&2; return 1; }
    if why=$(scratch_refusal "$path"); then
        # Only what mktemp has just made, and a folder only while it is empty.
        if [ "$kind" = -d ]; then rmdir -- "$path"; else rm -f -- "$path"; fi
        echo "${0##*/}: refusing the $what $path: $why" >&2
        return 1
    fi
    echo "$path"
}

# remove_scratch PATH [rm options]: deletes a scratch folder or file that make_scratch made, checking
# its path again.
remove_scratch() {
    local path=$1 why
    shift
    if why=$(scratch_refusal "$path"); then
        echo "${0##*/}: not deleting the scratch path ${path:-\"\"}: $why" >&2
        return 1
    fi
    rm -rf "$@" -- "$path"
}
