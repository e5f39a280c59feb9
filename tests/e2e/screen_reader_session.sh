#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a screen reader hears from the real nestora: the program in Xvfb with
# Qt's accessibility on, Year by Year opened by keystrokes, and the program's
# accessible tree read over the accessibility bus (accessible_tree.py): the
# main window's fields by their labels; Year by Year's inputs, sentences and
# tables by their names and texts.
# Usage: screen_reader_session.sh path/to/nestora
set -euo pipefail

# A session bus of the test's own, which starts the accessibility bus for the
# first program that asks for it, and ends it with the test.
if [ -z "${NESTORA_OWN_BUS:-}" ]; then
    NESTORA_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

program=$1
reader=$(dirname "$0")/accessible_tree.py
work_prefix=nestora-reader
. "$(dirname "$0")/x_session.sh"
set -E
trap 'fail "command failed at line $LINENO"' ERR
start_x
# The accessibility bus, started by the session bus, is to know the display.
dbus-update-activation-environment DISPLAY
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Qt offers its tree to the accessibility bus although no screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# A copy in a folder of its own keeps its settings file there.
folder="$work/reader"; mkdir -m 755 "$folder"
cp "$program" "$folder/nestora"
cp "$(dirname "$program")/libnestora-year-by-year.so" "$folder/"
"$folder/nestora" >>"$work/program.log" 2>&1 &
app_pid=$!

# Reads the program's tree, one line an object ("role<TAB>name<TAB>text
# <TAB>description<TAB>labelled by"), until a line matches each pattern
# (grep -E, <TAB> for a tab): the simulation and the solve answer a moment
# after the window shows. Fails after about 20 s with the lines never read.
read_until() {  # name of the read, patterns...
    local tree="$work/$1.txt" pattern missing=() until=$((SECONDS + 20))
    shift
    while [ "$SECONDS" -lt "$until" ]; do
        timeout 15 /usr/bin/python3 "$reader" "$app_pid" >"$tree" 2>>"$work/reader.log" || true
        missing=()
        for pattern in "$@"; do
            grep -qE "${pattern//<TAB>/$'\t'}" "$tree" || missing+=("$pattern")
        done
        [ ${#missing[@]} -eq 0 ] && return 0
        sleep 0.25
    done
    echo "--- the reader read:" >&2
    cat "$tree" "$work/reader.log" >&2
    printf 'not read: %s\n' "${missing[@]}" >&2
    fail "a screen reader does not hear what the windows show"
}

echo "1. The main window's fields are read by their labels, then their values."
wait_window "^Tobrel$"
main=$(xdotool search --name "^Tobrel$" | head -n 1)
read_until main \
    "^text<TAB>Current Long Term Savings & Investments<TAB>65000<TAB>" \
    "^text<TAB>Planned Annual Additional Savings<TAB>12000<TAB>" \
    "^text<TAB>Estimated Investment Return \(Percent\)<TAB>7\.5<TAB>" \
    "^text<TAB>Estimated Ave Inflation Rate \(Percent\)<TAB>3<TAB>" \
    "^text<TAB>Planned Annual Retirement Draw \(Percent\)<TAB>6\.5<TAB>" \
    "^text<TAB>Years Remaining Before Retirement<TAB>20<TAB>" \
    "^text<TAB>Dollar Savings Available at Retimement<TAB>795766<TAB>" \
    "^text<TAB>Saving Adjusted for Inflation<TAB>440597<TAB>" \
    "^text<TAB>Annual Draw Adjusted for Inflation<TAB>28639<TAB>" \
    "^text<TAB>Number of Retirment Years Provided for<TAB>26<TAB>"

echo "2. Year by Year, opened by Alt+Y: its sentences, inputs and table."
activate "$main"
keys alt+y
wait_window "^Year by Year$"
# A whole number as the locale writes it: 3073, 3,073 or 3.073.
n="[0-9][0-9,. ]*"
read_until yby \
    "^[a-z ]+<TAB>Balance by year chart<TAB><TAB>Balance in today's money by year: " \
    "^check box<TAB>Your plan<TAB>" \
    "^label<TAB>The six values alone: open to add your age, other income" \
    "^combo box<TAB>simulated<TAB>[^<TAB>]*<TAB>[^<TAB>]*<TAB>Markets:$" \
    "^spin button<TAB>Stocks %<TAB>60<TAB>[^<TAB>]*<TAB>Stocks$" \
    "^spin button<TAB>Returns vary by ± % a year<TAB>12<TAB>[^<TAB>]*<TAB>Returns vary by ±$" \
    "^spin button<TAB>Plan for years of retirement<TAB>30<TAB>[^<TAB>]*<TAB>Plan for$" \
    "^label<TAB>The return is the average yearly return, " \
    "^label<TAB>In $n of $n simulated markets \($n %\) the savings pay the full draw for 30 years\.<TAB>" \
    "^combo box<TAB>draw<TAB>[^<TAB>]*<TAB>[^<TAB>]*<TAB>Solve for$" \
    "^spin button<TAB>Success level: percent of markets that last 30 years<TAB>90<TAB>" \
    "^label<TAB>% of markets last 30 years<TAB>" \
    "^label<TAB>You can draw $n % \($n a year in today's money\): 90 % of markets pay the full draw for 30 years\.<TAB>" \
    "^push button<TAB>Apply<TAB>" \
    "^check box<TAB>Show the nominal balance<TAB>" \
    "^push button<TAB>Save as CSV…<TAB>" \
    "^table<TAB>Year by year schedule<TAB>" \
    "^table size<TAB>Year by year schedule<TAB>50 rows, 10 columns<TAB>" \
    "^column header<TAB>Year<TAB>" \
    "^column header<TAB>Balance in today's money<TAB>" \
    "^column header<TAB>Funded share<TAB>" \
    "^table cell<TAB>Saving<TAB>" \
    "^label<TAB>The money runs out in year 47\.<TAB>"

echo "3. Your plan opened by Alt+Y, a bad age typed: its inputs, rule, tables and warning."
yby=$(xdotool search --onlyvisible --name "^Year by Year$" | head -n 1)
activate "$yby"
keys alt+y alt+g
xdotool type --delay 60 "abc"
read_until life \
    "^text<TAB>Age now<TAB>abc<TAB>Your age today \(15 to 100\)[^<TAB>]*<TAB>Age now$" \
    "^text<TAB>Savings grow by % a year<TAB><TAB>How much your yearly saving grows" \
    "^text<TAB>You spend a year<TAB><TAB>What you spend a year in retirement" \
    "^combo box<TAB>fixed<TAB>[^<TAB>]*<TAB>[^<TAB>]*<TAB>Rule$" \
    "^label<TAB>Fixed: savings pay the same amount" \
    "^table<TAB>Other income in retirement<TAB>" \
    "^column header<TAB>From<TAB>" \
    "^push button<TAB>Add to Other income in retirement<TAB>" \
    "^table<TAB>One-off sums<TAB>" \
    "^column header<TAB>Year or age<TAB>" \
    "^label<TAB>Age now: \"abc\" is not a whole number of years\. Until it is mended the table follows your plan as it was before\.<TAB>"

activate "$main"
keys alt+F4
wait_exit
echo "PASS"
