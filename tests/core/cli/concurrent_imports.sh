#!/bin/sh
# velmarion-cli as two scripts run it at the same moment: table imports of the two tables of one file
# (pdo-receive and pdo-transmit) into one configuration. Each reads the file, changes its table and
# renames the new file over it; without the configuration's lock one change was lost most of the time.
cli="$1"
demo="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

printf 'COB-ID,Dimension,Address_B1,TimeOut,Mnemonic\r\n0x201,1,300,0,receive side\r\n' > "$work/receive.csv"
printf 'COB-ID,Dimension,Address_B1,Send_Time,On_Change,Mnemonic\r\n0x181,1,301,100,N,transmit side\r\n' > "$work/transmit.csv"
trial=0
while [ $trial -lt 20 ]; do
    trial=$((trial + 1))
    rm -rf "$work/p" && cp -r "$demo" "$work/p"
    "$cli" table import "$work/p" pdo-receive "$work/receive.csv" 2> "$work/r.err" &
    first=$!
    "$cli" table import "$work/p" pdo-transmit "$work/transmit.csv" 2> "$work/t.err" || { status=1; cat "$work/t.err"; }
    wait $first || { status=1; cat "$work/r.err"; }
    for side in "receive side" "transmit side"; do
        grep -q "$side" "$work/p/PDO_CANopen.xml" || { echo "trial $trial: the $side import was lost"; status=1; }
    done
done
exit $status
