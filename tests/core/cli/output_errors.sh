#!/bin/sh
# velmarion-cli itself, as a script runs it: output that cannot be written makes it fail with a message.
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

expect() {  # expect WHAT EXPECTED_CODE ACTUAL_CODE
    if [ "$3" -ne "$2" ] || ! grep -q "cannot write the output" "$work/messages"; then
        echo "$1: exit code $3 (expected $2), messages:"; cat "$work/messages"; status=1
    fi
}

"$cli" language > /dev/full 2> "$work/messages"
expect "language > /dev/full" 1 $?

# An image of all ones decodes into megabytes of JSON, far more than a pipe holds: the reader stops
# after one byte, so the tool meets the closed pipe whatever the timing.
head -c 124928 /dev/zero | tr '\000' '\377' > "$work/bank.bin"
code=$( { { "$cli" dump-image "$work/bank.bin" 2> "$work/messages"; echo $? >&3; } | head -c 1 > /dev/null; } 3>&1 )
expect "dump-image | head -c 1" 1 "$code"

"$cli" language > /dev/null 2> "$work/messages" || { echo "language > /dev/null failed"; status=1; }
exit $status
