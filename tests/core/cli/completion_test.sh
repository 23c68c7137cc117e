#!/usr/bin/env bash
# The bash completion of velmarion-cli as bash runs it on <TAB>: COMP_WORDS and COMP_CWORD set, the
# completion function called, COMPREPLY read. Its options are also compared with what the program's
# own --help lists, so that the two cannot drift apart.
script=$1
cli=$2
# shellcheck source=/dev/null
source "$script" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir plant other
touch plant.eds bank.bin
failures=0

# The completions of a command line (its words split by spaces; a trailing space starts a new empty
# word), sorted, on one line.
completions() {
    local line=$1
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _velmarion_cli
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {  # expect LINE EXPECTED
    local got
    got=$(completions "$1")
    if [[ $got != "$2" ]]; then
        echo "FAILED: '$1<TAB>' gave '$got', expected '$2'"
        failures=$((failures + 1))
    fi
}

# commands
expect "velmarion-cli bu" "build-image"
expect "velmarion-cli du" "dump-image"
expect "velmarion-cli d" "dbc diff dump-image"
expect "velmarion-cli " "--help --version add-rules add-sdo-requests build-image check dbc diff dump-image eds eds-objects help language lint memory-map oid project report snmp-test snmp-walk table wiring"
expect "velmarion-cli help e" "eds eds-objects"
# each command's options
expect "velmarion-cli check --" "--all --help --json --language"
expect "velmarion-cli check plant --j" "--json"
expect "velmarion-cli language --" "--file --help --template"
expect "velmarion-cli eds plant out.eds --f" "--file-revision --file-version"
# a folder for PROJECT_DIR, a file for FILE and for an option that names one
expect "velmarion-cli check " "other plant"
expect "velmarion-cli build-image p" "plant"
expect "velmarion-cli eds plant " "bank.bin other plant plant.eds"
expect "velmarion-cli dump-image b" "bank.bin"
expect "velmarion-cli eds-objects plant." "plant.eds"
expect "velmarion-cli eds-objects plant.eds --" "--help --json"
expect "velmarion-cli wiring p" "plant"
expect "velmarion-cli add-sdo-requests plant --eds pl" "plant plant.eds"
expect "velmarion-cli wiring plant --" "--csv --help --json"
expect "velmarion-cli check plant --language pl" "plant plant.eds"
expect "velmarion-cli build-image plant --output = pl" "plant plant.eds"
expect "velmarion-cli build-image plant --output =" "bank.bin other plant plant.eds"
expect "velmarion-cli check --all p" "plant"
expect "velmarion-cli check -- p" "plant"
# check and lint take any number of folders
expect "velmarion-cli check plant o" "other"
expect "velmarion-cli lint plant other --json p" "plant"
# table: its action, a folder, the table's name, a file
expect "velmarion-cli table " "export import"
expect "velmarion-cli table im" "import"
expect "velmarion-cli table export p" "plant"
expect "velmarion-cli table export plant sdo-c" "sdo-client-read sdo-client-write"
expect "velmarion-cli table import plant pdo-receive pl" "plant plant.eds"
expect "velmarion-cli table export plant snmp -- " "bank.bin other plant plant.eds"
# project: its action, a folder for --data
expect "velmarion-cli project " "copy delete export import list rename"
expect "velmarion-cli project --data p" "plant"
expect "velmarion-cli project re" "rename"
expect "velmarion-cli snmp-test p" "plant"
expect "velmarion-cli snmp-test plant --rule 3 --t" "--timeout"
# oid: names are typed; --mibs takes a folder
expect "velmarion-cli oid --mibs " "other plant"
expect "velmarion-cli oid sysUpTime.0 --" "--help --mibs"
# report, diff and dbc: folders, then a file
expect "velmarion-cli diff plant o" "other"
expect "velmarion-cli dbc plant " "bank.bin other plant plant.eds"
expect "velmarion-cli report plant --output pl" "plant plant.eds"
expect "velmarion-cli report --" "--date --format --help --language --output --paper"
# the fixed words of report's --format and --paper, also after "=" and after the folder
expect "velmarion-cli report plant --format " "html md pdf"
expect "velmarion-cli report plant --format p" "pdf"
expect "velmarion-cli report --format = m" "md"
expect "velmarion-cli report plant --paper " "a4 letter"
expect "velmarion-cli report plant --format pdf --paper l" "letter"
expect "velmarion-cli report plant --paper = " "a4 letter"
expect "velmarion-cli report plant --format pdf " "--date --format --help --language --output --paper"
# nothing to offer: a value that is typed, an argument too many
expect "velmarion-cli snmp-test plant --port " ""
expect "velmarion-cli eds plant out.eds --time " ""
expect "velmarion-cli dump-image bank.bin b" ""
expect "velmarion-cli table export plant snmp out.csv x" ""

# The options the program lists for each command are the ones completed.
for command in $("$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p'); do
    listed=$("$cli" "$command" --help | sed -n 's/^  \(-h,\)\{0,1\}\(--[a-z-]*\).*/\2/p' | sort | tr '\n' ' ' | sed 's/ $//')
    expect "velmarion-cli $command --" "$listed"
done
expect "velmarion-cli " "--help --version $( ("$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p'; echo help) | sort | tr '\n' ' ' | sed 's/ $//')"

if [[ $failures -ne 0 ]]; then
    echo "$failures completion(s) wrong"
    exit 1
fi
echo "completions as expected"
