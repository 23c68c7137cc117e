#!/bin/sh
# velmarion-cli as a script runs it, with an output FILE that is its own standard output: "-",
# /dev/stdout and /dev/fd/1 are written in place (into a file opened for appending, into a pipe), never
# renamed over, and messages about written files stay out of the data.
cli="$1"
demo="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "$1"; status=1; }

cp -r "$demo" "$work/p"
# Each writing command, its arguments before FILE and after it.
for target in /dev/stdout /dev/fd/1 -; do
    for command in "dbc p FILE" "eds p FILE" "table export p snmp FILE" \
                   "report p --format md --output FILE" "build-image p --output FILE" "project export Plant FILE"; do
        args=$(echo "$command" | sed "s|FILE|$target|")
        mkdir -p "$work/data/PROJECTS" && rm -rf "$work/data/PROJECTS/Plant" && cp -r "$demo" "$work/data/PROJECTS/Plant"
        case $command in project*) args="$args --data $work/data" ;; esac
        printf 'earlier\n' > "$work/log"
        # shellcheck disable=SC2086
        (cd "$work" && "$cli" $args >> "$work/log" 2> "$work/messages") || fail "$args >> log: failed: $(cat "$work/messages")"
        head -n 1 "$work/log" | grep -qx earlier || fail "$args >> log: the earlier content is gone"
        [ "$(wc -c < "$work/log")" -gt 8 ] || fail "$args >> log: nothing was appended"
        [ -e "$work/-" ] && fail "$args: a file named - was made" && rm -f "$work/-"
        # Into a pipe: the data only, the same bytes as into the file.
        # shellcheck disable=SC2086
        (cd "$work" && "$cli" $args 2> /dev/null | cat > "$work/piped")
        # The EDS and the report carry the time of writing, an archive its folders' times.
        case $command in
        eds*|report*) ;;
        project*) [ "$(head -c 2 "$work/piped")" = PK ] || fail "$args | cat: no zip archive" ;;
        *) tail -c +9 "$work/log" | cmp -s - "$work/piped" || fail "$args | cat: not the bytes written into the file" ;;
        esac
        grep -q "^wrote " "$work/piped" && fail "$args | cat: a message in the data"
    done
done
[ -L /dev/stdout ] || fail "/dev/stdout is no longer a link"
exit $status
