#!/bin/sh
# velmarion-cli copied alone into a folder, without its modules: each command that needs one fails with
# exit status 1 and names the module's file in that folder; the others work as ever. A module in the
# current folder or on LD_LIBRARY_PATH is never taken instead.
#   missing_modules.sh CLI DEMO_FOLDER MODULE_FOLDER [pdf]
cli="$1"
demo="$2"
modules="$3"
pdf="${4:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
mkdir -p "$work/alone" "$work/data/PROJECTS" "$work/mibs"
cp "$cli" "$work/alone/velmarion-cli"
alone="$work/alone/velmarion-cli"
cp -r "$demo" "$work/data/PROJECTS/Demo"
printf 'not an archive\n' > "$work/some.zip"
printf 'TEST-MIB DEFINITIONS ::= BEGIN\ntestRoot OBJECT IDENTIFIER ::= { iso 3 }\nEND\n' > "$work/mibs/TEST-MIB.txt"

# expect WHAT CODE MESSAGE COMMAND...: run from the folder of the built modules, with it on the
# library path too; COMMAND exits with CODE and its stderr holds MESSAGE (if one is given).
expect() {
    what=$1
    code=$2
    message=$3
    shift 3
    (cd "$modules" && LD_LIBRARY_PATH="$modules" "$@") > /dev/null 2> "$work/messages"
    actual=$?
    if [ "$actual" -ne "$code" ] || { [ -n "$message" ] && ! grep -qF -- "$message" "$work/messages"; }; then
        echo "$what: exit code $actual (expected $code), messages:"; cat "$work/messages"; status=1
    fi
}

missing() { echo "cannot load $work/alone/velmarion_$1_module.so: "; }

expect "--version" 0 "" "$alone" --version
expect "build-image" 0 "" "$alone" build-image "$demo" --output "$work/bank.bin"
expect "project export" 1 "velmarion-cli project: $(missing zip)" \
    "$alone" project export Demo "$work/demo.zip" --data "$work/data"
expect "project import" 1 "velmarion-cli project: $(missing zip)" \
    "$alone" project import "$work/some.zip" New --data "$work/data"
expect "snmp-test" 1 "velmarion-cli snmp-test: $(missing snmp)" "$alone" snmp-test "$demo"
expect "snmp-walk" 1 "velmarion-cli snmp-walk: $(missing snmp)" "$alone" snmp-walk 127.0.0.1
expect "add-rules" 1 "velmarion-cli add-rules: $(missing snmp)" \
    "$alone" add-rules "$work/data/PROJECTS/Demo" --agent 127.0.0.1 1.3.6.1.2.1.1.3.0
expect "oid --mibs" 1 "was not loaded: $(missing snmp)" "$alone" oid testRoot --mibs "$work/mibs"
if [ -n "$pdf" ]; then
    expect "report --format pdf" 1 "velmarion-cli report: $(missing pdf)" \
        "$alone" report "$demo" --format pdf --output "$work/report.pdf"
    [ ! -e "$work/report.pdf" ] || { echo "report --format pdf wrote a file"; status=1; }
fi
[ ! -e "$work/demo.zip" ] || { echo "project export wrote an archive"; status=1; }
[ ! -e "$work/data/PROJECTS/New" ] || { echo "project import made a configuration"; status=1; }
exit $status
