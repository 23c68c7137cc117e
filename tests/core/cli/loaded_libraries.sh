#!/bin/sh
# Each command maps only the libraries it uses: of QtGui (the PDF writer), net-snmp, libzip and libcurl,
# the one its module holds and no other. The dynamic loader says what it initialises (LD_DEBUG=libs).
#   loaded_libraries.sh CLI DEMO_FOLDER [VELMARION]   (with the window program: PDF and its start too)
cli="$1"
demo="$2"
gui="${3:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# check WHAT LIBRARY COMMAND...: COMMAND exits 0 or 1 and initialises LIBRARY (or "none") of the four.
check() {
    what=$1
    wanted=$2
    shift 2
    LD_DEBUG=libs "$@" > /dev/null 2> "$work/loader"
    code=$?
    if [ "$code" -gt 1 ]; then
        echo "$what: exit code $code"; grep -v 'calling\|find library\|search\|trying\|^ *[0-9]*:\s*$' "$work/loader"
        status=1
    fi
    for library in libQt6Gui libnetsnmp libzip libcurl; do
        if grep -q "calling init: .*/$library\.so" "$work/loader"; then loaded=yes; else loaded=no; fi
        if [ "$library" = "$wanted" ]; then expected=yes; else expected=no; fi
        if [ "$loaded" != "$expected" ]; then
            echo "$what: $library loaded: $loaded (expected $expected)"
            status=1
        fi
    done
}

mkdir -p "$work/data/PROJECTS" "$work/mibs"
cp -r "$demo" "$work/data/PROJECTS/Demo"
printf 'TEST-MIB DEFINITIONS ::= BEGIN\ntestRoot OBJECT IDENTIFIER ::= { iso 3 }\nEND\n' > "$work/mibs/TEST-MIB.txt"

check "--version" none "$cli" --version
check "build-image" none "$cli" build-image "$demo" --output "$work/bank.bin"
check "eds" none "$cli" eds "$demo" "$work/out.eds" --time "2024-01-02 03:04"
check "check --all" none "$cli" check "$demo" --all
check "lint" none "$cli" lint "$demo"
check "report --format html" none "$cli" report "$demo" --format html --output "$work/report.html"
check "project export" libzip "$cli" project export Demo "$work/demo.zip" --data "$work/data"
check "project import" libzip "$cli" project import "$work/demo.zip" Again --data "$work/data"
check "oid --mibs with a MIB file" libnetsnmp "$cli" oid testRoot --mibs "$work/mibs"
if [ -n "$gui" ]; then
    check "report --format pdf" libQt6Gui "$cli" report "$demo" --format pdf --output "$work/report.pdf"
    head -c 5 "$work/report.pdf" | grep -q '%PDF-' || { echo "report --format pdf wrote no PDF"; status=1; }
    # The window program needs QtGui from its start, and the other three only on first use.
    check "velmarion --version" libQt6Gui "$gui" --version
fi
exit $status
