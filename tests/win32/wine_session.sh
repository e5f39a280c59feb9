#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# nestora.exe under wine in Xvfb with openbox, used as a person does with
# xdotool keystrokes and read from outside with nestora_read_window.exe
# (WM_GETTEXT and the controls' places), compared with the design and with
# the Linux program. A private wine prefix in a scratch folder.
# Usage: wine_session.sh WINDOWS_BUILD LINUX_NESTORA LINUX_RESULT_TEXTS [SETUP.EXE] [SHOTS]
#   WINDOWS_BUILD  the folder with nestora.exe and nestora_read_window.exe
#   SETUP.EXE      the installer, installed and removed silently when given
#   SHOTS          a folder for the screenshots of the two windows
set -euo pipefail

exe_folder=$(realpath "$1")
linux_nestora=$(realpath "$2")
linux_results=$(realpath "$3")
setup=${4:+$(realpath "$4")}
shots=${5:+$(realpath "$5")}
work_prefix=nestora-wine
. "$(dirname "$0")/../e2e/x_session.sh"
start_x
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
# The prefix's own wine server ends before the scratch folder goes.
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT
wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed"
wineserver --wait 2>/dev/null || true
set -E
trap 'fail "command failed at line $LINENO"' ERR

app=$work/app
mkdir -p "$app"
cp "$exe_folder/nestora.exe" "$exe_folder/nestora_read_window.exe" "$app/"
read_window() { (cd "$app" && wine nestora_read_window.exe "$@" | tr -d '\r'); }

start() {
    (cd "$app" && exec wine nestora.exe) >>"$work/program.log" 2>&1 &
    app_pid=$!
    wait_window "^Tobrel$"
    main=$(xdotool search --onlyvisible --name "^Tobrel$" | head -n 1)
}

# The control numbered ID in the reading: "left top width height text".
control() {  # reading id
    awk -v id="$2" '$1 == id { $1 = ""; $2 = ""; sub(/^  /, ""); print; exit }' <<<"$1"
}
text_of() { control "$1" "$2" | cut -d' ' -f5-; }

# Where each control stands in its parent's client area, as designed: the
# entry fields (200 ...), the result fields on the panel (300 ...), the
# labels' left and top (100 the title, 101 ... on the window, 109 ... on the
# panel) and the panel.
check_layout() {
    local reading=$1 row id left top width height got
    while read -r id left top width height; do
        read -r gl gt gw gh _ < <(control "$reading" "$id") || fail "no control $id"
        for pair in "$left:$gl" "$top:$gt" "$width:$gw" "$height:$gh"; do
            [ "${pair%%:*}" = "-" ] && continue
            local want=${pair%%:*} have=${pair##*:}
            [ $((want - have)) -le 1 ] && [ $((have - want)) -le 1 ] ||
                fail "control $id at $gl $gt $gw $gh, designed $left $top $width $height"
        done
    done <<'DESIGN'
200 366 46 113 27
201 366 85 113 27
202 366 124 113 27
203 365 163 113 27
204 365 202 113 27
205 365 241 113 27
300 347 16 113 27
301 347 72 113 27
302 347 128 113 27
303 347 185 113 27
100 68 4 229 36
101 11 51 - -
102 354 50 - -
103 11 89 - -
104 354 90 - -
105 11 127 - -
106 11 166 - -
107 11 204 - -
108 11 243 - -
109 16 20 - -
110 16 77 - -
111 16 133 - -
112 16 189 - -
DESIGN
    grep -q '^0 TPanel 12 285 477 225' <<<"$reading" || fail "the panel is not at 12 285 477 225"
}

results() { local r=$1; echo "$(text_of "$r" 300) $(text_of "$r" 301) $(text_of "$r" 302) $(text_of "$r" 303)"; }

# 1. A first start: caption, layout, the default plan's results, and Alt+F4
#    writes the same 137 bytes as the Linux program.
start
reading=$(read_window)
grep -qx 'caption Tobrel' <<<"$reading" || fail "caption: $(head -n 1 <<<"$reading")"
grep -qx 'outer 10 10 518 581' <<<"$reading" || fail "not at 10, 10 at 518 × 581: $(grep outer <<<"$reading")"
check_layout "$reading"
[ "$(results "$reading")" = "795766 440597 28639 26" ] || fail "first-start results: $(results "$reading")"
if [ -n "$shots" ]; then
    sleep 1
    import -window root -crop 518x581+10+10 +repage "$shots/windows-main-window.png"
fi
activate "$main"
keys alt+F4
wait_exit
printf '10\r\n10\r\n 6.50000000000000E+0004\r\n 1.20000000000000E+0004\r\n 7.50000000000000E-0002\r\n 3.00000000000000E-0002\r\n 6.50000000000000E-0002\r\n20\r\n' >"$work/expected.fig"
cmp "$app/nestora.fig" "$work/expected.fig" || fail "the first start's settings file differs"
[ "$(stat -c %s "$app/nestora.fig")" = 137 ] || fail "the settings file is not 137 bytes"

# 2. Typing recomputes the four results, equal to the Linux program's for the
#    same plan; Tab runs Edit1, the four results, then Edit2 on.
start
activate "$main"
keys ctrl+a
xdotool type --delay 60 "250000"
keys Tab Tab Tab Tab Tab
xdotool type --delay 60 "15000"
keys Tab
xdotool type --delay 60 "6.25"
keys Tab
xdotool type --delay 60 "2.5"
keys Tab
xdotool type --delay 60 "5"
keys Tab
xdotool type --delay 60 "12"
sleep 0.5
reading=$(read_window)
want=$("$linux_results" 250000 15000 6.25 2.5 5 12 | tr '\n' ' ' | sed 's/ $//')
[ "$(results "$reading")" = "$want" ] || fail "typed plan: $(results "$reading"), Linux: $want"
for pair in 200:250000 201:15000 202:6.25 203:2.5 204:5 205:12; do
    [ "$(text_of "$reading" "${pair%%:*}")" = "${pair##*:}" ] || fail "field ${pair%%:*}: $(text_of "$reading" "${pair%%:*}")"
done

# 3. The help window: Alt+H, its caption, its text box as designed.
activate "$main"
keys alt+h
wait_window "^Tobrel  Help$"
help=$(read_window TNestoraFhelp)
grep -qx 'outer 435 142 410 740' <<<"$help" || fail "help window not centred: $(grep outer <<<"$help")"
# The text's line ends read as "||": an empty line, then the title.
grep -q '^400 Edit 16 15 361 673 ||        INSTRUCTIONS FOR TOBREL NESTORA||' <<<"$help" ||
    fail "the help text box: $(grep '^400' <<<"$help" | cut -c1-80)"
if [ -n "$shots" ]; then
    sleep 1
    import -window root -crop 410x740+435+142 +repage "$shots/windows-help-window.png"
fi
keys alt+F4
wait_gone "^Tobrel  Help$"
activate "$main"
keys alt+F4
wait_exit
grep -q '^ 2.50000000000000E+0005' "$app/nestora.fig" || fail "the typed plan was not saved"

# 4. A settings file that cannot be written: the error box, then the
#    question: Enter keeps the window open, Y closes it without saving.
chmod a-w "$app/nestora.fig"
cp "$app/nestora.fig" "$work/read-only.fig"
start
activate "$main"
xdotool type --delay 80 "7"  # a plan the file does not hold yet, so closing must write it
for answer in Return y; do
    activate "$main"
    keys alt+F4
    wait_window "^nestora$"
    box=$(xdotool search --onlyvisible --name "^nestora$" | head -n 1)
    activate "$box"
    keys Return
    wait_gone "^nestora$"
    wait_window "^Plan not saved$"
    activate "$(xdotool search --onlyvisible --name "^Plan not saved$" | head -n 1)"
    keys "$answer"
    wait_gone "^Plan not saved$"
    [ "$answer" = y ] && break
    xdotool search --onlyvisible --name "^Tobrel$" >/dev/null || fail "the window closed after a failed save"
done
wait_exit
cmp -s "$app/nestora.fig" "$work/read-only.fig" || fail "closing without saving changed the file"
chmod u+w "$app/nestora.fig"

# 4a. After a box the keyboard is where it was: a bad entry's warning, OK,
#     and the next keys go into the same field.
start
activate "$main"
keys ctrl+a
xdotool type --delay 80 "x"
wait_window "^Warning$"
activate "$(xdotool search --onlyvisible --name "^Warning$" | head -n 1)"
keys Return
wait_gone "^Warning$"
keys BackSpace
xdotool type --delay 80 "7"
sleep 0.5
[ "$(text_of "$(read_window)" 200)" = 7 ] ||
    fail "keys after the warning went elsewhere: Edit1 holds '$(text_of "$(read_window)" 200)'"
activate "$main"
keys alt+F4
wait_exit

# 4b. A damaged settings file: its box names the file and the copy kept;
#     the fields show the plan as far as it was read, and the first save
#     keeps the damaged file as nestora.fig.damaged.
printf '20\r\n30\r\n 9.00000000000000E+0004\r\nabc\r\n' >"$app/nestora.fig"
cp "$app/nestora.fig" "$work/damaged.fig"
(cd "$app" && exec wine nestora.exe) >>"$work/program.log" 2>&1 &
app_pid=$!
# At creation and again before the window shows, as on Linux.
for _ in 1 2; do
    wait_window "^nestora$"
    grep -q 'nestora.fig.damaged' <<<"$(read_window '#32770')" ||
        fail "the box does not say where the file is kept: $(read_window '#32770' | tail -n +5)"
    answer_box "^nestora$"
done
wait_window "^Tobrel$"
main=$(xdotool search --onlyvisible --name "^Tobrel$" | head -n 1)
reading=$(read_window)
[ "$(text_of "$reading" 200)" = 90000 ] || fail "Edit1 shows '$(text_of "$reading" 200)', not 90000"
[ "$(text_of "$reading" 201)" = 0 ] || fail "Edit2 shows '$(text_of "$reading" 201)', not 0"
activate "$main"
keys alt+F4
wait_exit
cmp -s "$app/nestora.fig.damaged" "$work/damaged.fig" || fail "the damaged file was not kept"
[ "$(sed -n 3p "$app/nestora.fig" | tr -d '\r')" = " 9.00000000000000E+0004" ] ||
    fail "the saved plan is not the one shown"
rm "$app/nestora.fig.damaged"

# 4c. Plan documents through the File menu and the system's file dialogs:
#     Ctrl+O types a document's six values into the fields; Ctrl+Shift+S
#     writes them with the rest of the document kept (its schedule with Your
#     plan is the Linux program's for the document opened); a damaged
#     document gets the error box and changes nothing.
fields() { local r; r=$(read_window); echo "$(text_of "$r" 200) $(text_of "$r" 201) $(text_of "$r" 202) $(text_of "$r" 203) $(text_of "$r" 204) $(text_of "$r" 205)"; }
cat >"$work/opened.nestora" <<'DOCUMENT'
{"format": "nestora-plan", "version": 2,
 "plan": {"current_savings": "120000", "annual_savings": "9000", "return_percent": "6.25",
          "inflation_percent": "2.5", "draw_percent": "5.5", "years_to_retirement": "15"},
 "life": {"age": 50, "spend": 28000, "rule": "percent",
          "incomes": [{"name": "Pension é", "amount": 11000, "from": "a67", "indexed": true}],
          "one_off_sums": [{"amount": -15000, "year": 3}]},
 "markets": {"kind": "history", "stock_percent": 70}}
DOCUMENT
printf '{"format": "nestora-plan",\n' >"$work/damaged.nestora"
dialog_file() {  # dialog name, Windows path: types the path into the dialog and confirms
    wait_window "^$1$"
    activate "$(xdotool search --onlyvisible --name "^$1$" | head -n 1)"
    keys ctrl+a
    xdotool type --delay 30 "$2"
    keys Return
    wait_gone "^$1$"
}
start
activate "$main"
keys ctrl+o
dialog_file "Open Plan" "$(winepath -w "$work/opened.nestora")"
sleep 0.5
[ "$(fields)" = "120000 9000 6.25 2.5 5.5 15" ] || fail "Open Plan: the fields show $(fields)"
[ "$(results "$(read_window)")" = "$("$linux_results" 120000 9000 6.25 2.5 5.5 15 | tr '\n' ' ' | sed 's/ $//')" ] ||
    fail "Open Plan: the results are not the Linux program's"
if [ -n "$shots" ]; then
    activate "$main"
    keys alt+f
    sleep 1
    import -window root -trim +repage "$shots/windows-file-menu.png"
    keys Escape Escape
fi
activate "$main"
keys ctrl+shift+s
dialog_file "Save Plan As" "$(winepath -w "$work/saved")"
[ -f "$work/saved.nestora" ] || fail "Save Plan As wrote no saved.nestora"
"$linux_nestora" --schedule --plan "$work/opened.nestora" >"$work/opened.csv"
"$linux_nestora" --schedule --plan "$work/saved.nestora" >"$work/saved.csv"
cmp -s "$work/opened.csv" "$work/saved.csv" || fail "the saved document is not the plan opened"
grep -q '"kind": "history"' "$work/saved.nestora" || fail "the saved document lost its markets"
cp "$work/saved.nestora" "$work/saved.kept"
activate "$main"
keys ctrl+o
dialog_file "Open Plan" "$(winepath -w "$work/damaged.nestora")"
wait_window "^nestora$"
grep -q 'damaged.nestora, line 2: This is not a plan document' <<<"$(read_window '#32770')" ||
    fail "the damaged document's box: $(read_window '#32770' | tail -n +5)"
answer_box "^nestora$"
[ "$(fields)" = "120000 9000 6.25 2.5 5.5 15" ] || fail "a damaged document changed the fields: $(fields)"
activate "$main"
keys alt+F4
wait_exit

# 5. --schedule gives the Linux program's bytes for a table of settings files.
plan() {  # name top left five reals years
    local name=$1; shift
    printf '%s\r\n' "$@" >"$work/$name.fig"
}
plan default 10 10 ' 6.50000000000000E+0004' ' 1.20000000000000E+0004' ' 7.50000000000000E-0002' ' 3.00000000000000E-0002' ' 6.50000000000000E-0002' 20
plan poor 10 10 ' 1.00000000000000E+0003' ' 0.00000000000000E+0000' ' 2.00000000000000E-0002' ' 4.00000000000000E-0002' ' 1.00000000000000E-0001' 5
plan rich 10 10 ' 2.50000000000000E+0006' ' 5.00000000000000E+0004' ' 9.00000000000000E-0002' ' 2.50000000000000E-0002' ' 4.00000000000000E-0002' 30
plan covered 10 10 ' 1.00000000000000E+0005' ' 1.00000000000000E+0004' ' 8.00000000000000E-0002' ' 2.00000000000000E-0002' ' 5.00000000000000E-0002' 0
plan rounded 10 10 ' 6.50000000000000E+0004' ' 1.20000000000000E+0004' ' 8.55550000000000E-0002' ' 3.00000000000000E-0002' ' 6.50000000000000E-0002' 20
cp "$work/default.fig" "$work/Zoë plan.fig"
for name in default poor rich covered rounded "Zoë plan"; do
    "$linux_nestora" --schedule "$work/$name.fig" >"$work/$name.linux.csv"
    (cd "$work" && wine "$app/nestora.exe" --schedule "$name.fig") >"$work/$name.windows.csv" 2>"$work/$name.err"
    cmp "$work/$name.linux.csv" "$work/$name.windows.csv" || fail "--schedule $name differs"
done

# 6. The command line is one program's on both systems: for a table of
#    argument lists, the same standard output, standard error and exit
#    status, byte for byte. Files are named from the scratch folder, as the
#    messages name them; the help names the program as "nestora" on both.
#    A file named without an option is a usage error on both (a plan
#    document alone starts the window, two are a usage error).
plan long 10 10 ' 6.50000000000000E+0004' ' 1.20000000000000E+0004' ' 7.50000000000000E-0002' ' 3.00000000000000E-0002' ' 6.50000000000000E-0002' 80
cat >"$work/life.nestora" <<'DOCUMENT'
{"format": "nestora-plan", "version": 1,
 "plan": {"current_savings": "65000", "annual_savings": "12000", "return_percent": "7.5",
          "inflation_percent": "3", "draw_percent": "6.5", "years_to_retirement": "20"},
 "life": {"age": 45, "saving_growth_percent": 2, "spend": 30000, "rule": "guardrails",
          "incomes": [{"name": "Pension é", "amount": 12000, "from": 22},
                      {"amount": 5000, "from": 25, "to": 40, "indexed": false}],
          "one_off_sums": [{"amount": -20000, "year": 5}, {"amount": 50000, "year": 25}]}}
DOCUMENT
printf '{"format": "nestora-plan",\n' >"$work/bad.nestora"
compared=0
while IFS= read -r line; do
    [ -n "$line" ] || continue
    eval "set -- $line"
    status=0
    (cd "$work" && exec -a nestora "$linux_nestora" "$@") >"$work/cli.linux.out" 2>"$work/cli.linux.err" || status=$?
    echo "$status" >"$work/cli.linux.status"
    status=0
    # A window that opened instead would hold the session: it is given a minute.
    (cd "$work" && timeout 60 wine "$app/nestora.exe" "$@") >"$work/cli.windows.out" 2>"$work/cli.windows.err" || status=$?
    echo "$status" >"$work/cli.windows.status"
    for part in out err status; do
        cmp -s "$work/cli.linux.$part" "$work/cli.windows.$part" ||
            fail "nestora $line: the $part differs: $(diff "$work/cli.linux.$part" "$work/cli.windows.$part" | head -n 5)"
    done
    compared=$((compared + 1))
done <<'COMMANDS'
--help
--version
-v
--schedule rich.fig --volatility 8 --horizon 35 --paths 2000 --seed 7
--schedule default.fig --history --stocks 40 --horizon 35
--history-starts default.fig --stocks 70
--history-starts poor.fig --horizon 10
--solve draw default.fig
--solve spend rich.fig --volatility 8 --paths 500 --seed 3 --success 75
--solve retire default.fig --history --stocks 80 --success 95
--solve saving covered.fig --volatility 12 --paths 300
--solve retire default.fig --volatility 50 --success 99 --horizon 80
--solve draw default.fig --spend 30000
--schedule default.fig --age 45 --saving-growth 2 --spend 30000 --rule guardrails --income 12000,a67 --income 5000,25,40,fixed --lump -20000,5 --lump=50000,a70 --volatility 12 --paths 300
--schedule --plan life.nestora --volatility 12 --paths 300
--history-starts --plan life.nestora --spend 20000
--solve spend --plan life.nestora --history
--schedule --plan bad.nestora
--schedule --plan none.nestora
--schedule missing.fig
--schedule long.fig --history --horizon 80
--schedule "Zoë plan.fig" --horizon 5 --paths 10
--horizon 3
default.fig
default.fig --volatility 8
life.nestora bad.nestora
--schedule --seed 99999999999999999999999
--schedule --lump 1e4000,5
--solve spend --spend 1e4000
--schedule --volatility 51
--schedule --income 12000,a67
--bogus
-?
COMMANDS
echo "The command line: $compared argument lists give the same bytes and status on both systems."

# 7. The installer, silently: the program, its Start-menu entry and its
#    uninstaller per user. The installed copy keeps its plan in
#    %APPDATA%\Nestora, never beside itself, and a plan an older copy kept
#    beside itself moves there; the uninstaller removes all it installed and
#    never the plan.
if [ -n "$setup" ]; then
    programs=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Nestora
    roaming=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming
    menu="$roaming/Microsoft/Windows/Start Menu/Programs"
    before=$(cd "$WINEPREFIX" && find drive_c -path '*/Temp' -prune -o -print | sort)
    mkdir -p "$programs"
    cp "$work/expected.fig" "$programs/nestora.fig"  # an older copy's plan
    wine "$setup" /S
    wineserver --wait
    [ -f "$programs/nestora.exe" ] || fail "the installer put no nestora.exe in $programs"
    [ -f "$programs/uninstall.exe" ] || fail "no uninstaller"
    [ -f "$menu/Nestora.lnk" ] || fail "no Start-menu entry"
    uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Nestora'
    entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r') ||
        fail "no entry in the list of installed programs"
    # The entry as the list shows it: name, version, publisher, icon, and the
    # size of the folder in KiB (what it held once installed, the plan gone).
    reg_value() { awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^  /, ""); print }' <<<"$entry"; }
    version=$(sed -n 's/^project(Nestora VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
    for pair in "DisplayName:Nestora" "DisplayVersion:$version" "Publisher:Tobrel" \
        "DisplayIcon:C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Nestora\\nestora.exe"; do
        [ "$(reg_value "${pair%%:*}")" = "${pair#*:}" ] ||
            fail "${pair%%:*} in the list of installed programs is '$(reg_value "${pair%%:*}")'"
    done
    bytes=$(cat "$programs"/* | wc -c)
    size=$(($(reg_value EstimatedSize)))
    [ "$size" -gt 0 ] && [ $((bytes / 1024 - size)) -le 1 ] && [ $((size - bytes / 1024)) -le 1 ] ||
        fail "EstimatedSize is $size KiB, the folder holds $bytes bytes"
    # The properties Explorer shows of the program and of the installer: the
    # project's version, and their icons.
    props=$(read_window --file "$(winepath -w "$programs/nestora.exe")")
    for line in "version $version.0" "ProductName Nestora" "ProductVersion $version" \
        "FileVersion $version" "icons 2"; do
        grep -qxF "$line" <<<"$props" || fail "nestora.exe's properties lack '$line': $props"
    done
    props=$(read_window --file "$(winepath -w "$setup")")
    for line in "version $version.0" "ProductName Nestora" "ProductVersion $version" "icons 1"; do
        grep -qxF "$line" <<<"$props" || fail "the installer's properties lack '$line': $props"
    done
    [ ! -e "$programs/nestora.fig" ] && cmp -s "$roaming/Nestora/nestora.fig" "$work/expected.fig" ||
        fail "the older copy's plan did not move to %APPDATA%\\Nestora"
    # The installed program, used once: its plan goes to %APPDATA%\Nestora.
    (cd "$work" && exec wine "$programs/nestora.exe") >>"$work/program.log" 2>&1 &
    app_pid=$!
    wait_window "^Tobrel$"
    main=$(xdotool search --onlyvisible --name "^Tobrel$" | head -n 1)
    activate "$main"
    keys ctrl+a
    xdotool type --delay 80 "81000"
    keys alt+F4
    wait_exit
    [ -e "$programs/nestora.fig" ] && fail "the installed copy kept its plan beside itself"
    grep -q '^ 8.10000000000000E+0004' "$roaming/Nestora/nestora.fig" ||
        fail "the installed copy did not keep its plan in %APPDATA%\\Nestora"
    cp "$roaming/Nestora/nestora.fig" "$work/installed.fig"

    # 8. Plan documents open in Nestora: the registry's association for this
    #    user, and its open command run on a document as Explorer runs it
    #    (wine's own start does not read the classes of HKCU) starts Nestora
    #    on the plan; a second document is handed to the running window, and
    #    a damaged one too, whose box comes up after its start has ended.
    classes='HKCU\Software\Classes'
    [ "$(wine reg query "$classes\\.nestora" /ve 2>/dev/null | tr -d '\r' | awk '$2 == "REG_SZ" { print $3 }')" = Nestora.Plan ] ||
        fail ".nestora is not a Nestora plan: $(wine reg query "$classes\\.nestora" 2>&1)"
    open_command=$(wine reg query "$classes\\Nestora.Plan\\shell\\open\\command" /ve 2>/dev/null |
        tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p')
    [ "$open_command" = "\"C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Nestora\\nestora.exe\" \"%1\"" ] ||
        fail "the open command is '$open_command'"
    documents="$work/My plans"
    mkdir -p "$documents"
    cp "$work/opened.nestora" "$documents/Retire at 60.nestora"
    sed 's/"120000"/"123456"/' "$work/opened.nestora" >"$documents/Second.nestora"
    cp "$work/damaged.nestora" "$documents/Damaged.nestora"
    # The open command with the document for %1; a start that hands its
    # document over must end within a minute.
    open_document() {  # document [timeout]
        local exe=${open_command#\"}
        exe=${exe%%\"*}
        (cd "$work" && exec timeout "${2:-60}" wine "$exe" "$(winepath -w "$1")") >>"$work/program.log" 2>&1
    }
    open_document "$documents/Retire at 60.nestora" 1h &
    app_pid=$!
    wait_window "^Tobrel$"
    sleep 1
    [ "$(fields)" = "120000 9000 6.25 2.5 5.5 15" ] || fail "opened from the registry: $(fields)"
    open_document "$documents/Second.nestora" || fail "the start with a second document did not end"
    for _ in $(seq 100); do [ "$(text_of "$(read_window)" 200)" = 123456 ] && break; sleep 0.2; done
    [ "$(fields)" = "123456 9000 6.25 2.5 5.5 15" ] || fail "the second document was not handed over: $(fields)"
    [ "$(xdotool search --onlyvisible --name "^Tobrel$" | wc -l)" = 1 ] || fail "a second window opened"
    open_document "$documents/Damaged.nestora" ||
        fail "the start with a damaged document did not end before its box"
    wait_window "^nestora$"
    grep -q 'Damaged.nestora, line 2: This is not a plan document' <<<"$(read_window '#32770')" ||
        fail "the damaged document's box: $(read_window '#32770' | tail -n +5)"
    answer_box "^nestora$"
    [ "$(text_of "$(read_window)" 200)" = 123456 ] || fail "a damaged document changed the plan"
    activate "$(xdotool search --onlyvisible --name "^Tobrel$" | head -n 1)"
    keys alt+F4
    wait_exit
    grep -q '^ 1.23456000000000E+0005' "$roaming/Nestora/nestora.fig" ||
        fail "the plan opened from a document was not kept"
    cp "$roaming/Nestora/nestora.fig" "$work/installed.fig"
    (cd "$documents" && find . -type f | sort) >"$work/documents.before"
    # The uninstaller runs on from a copy of itself in the temporary folder.
    wine "$programs/uninstall.exe" /S
    for _ in $(seq 300); do [ -e "$programs" ] || break; sleep 0.1; done
    wineserver --wait
    ! wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Nestora' \
        >/dev/null 2>&1 || fail "the uninstaller left its registry key"
    cmp -s "$roaming/Nestora/nestora.fig" "$work/installed.fig" || fail "the uninstaller took the plan"
    for key in "$classes\\.nestora" "$classes\\Nestora.Plan"; do
        ! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left $key"
    done
    (cd "$documents" && find . -type f | sort) | cmp -s - "$work/documents.before" ||
        fail "the uninstaller took plan documents"
    after=$(cd "$WINEPREFIX" && find drive_c -path '*/Temp' -prune -o -print | sort)
    kept=$(printf '%s\n' "drive_c/users/$(id -un)/AppData/Roaming/Nestora" \
        "drive_c/users/$(id -un)/AppData/Roaming/Nestora/nestora.fig")
    [ "$(sort <<<"$before"$'\n'"$kept")" = "$after" ] ||
        fail "the uninstaller left: $(diff <(echo "$before") <(echo "$after") | head)"

    # 7a. The installer as a person runs it: Install on the first page, then
    #     the last page's "Run Nestora", ticked, starts the installed program
    #     on Finish.
    (cd "$work" && exec wine "$setup") >>"$work/program.log" 2>&1 &
    wait_window "^Nestora Setup"
    activate "$(xdotool search --onlyvisible --name "^Nestora Setup" | head -n 1)"
    keys Return
    for _ in $(seq 300); do
        grep -q ' Button .* Run Nestora$' <<<"$(read_window '#32770' 2>/dev/null)" && break
        sleep 0.2
    done
    grep -q ' Button .* Run Nestora$' <<<"$(read_window '#32770')" ||
        fail "the last page has no Run Nestora: $(read_window '#32770')"
    if [ -n "$shots" ]; then
        sleep 1
        import -window root -trim +repage "$shots/windows-installer-last-page.png"
    fi
    activate "$(xdotool search --onlyvisible --name "^Nestora Setup" | head -n 1)"
    keys Return
    wait_gone "^Nestora Setup"
    wait_window "^Tobrel$"
    [ "$(text_of "$(read_window)" 200)" = 123456 ] || fail "Run Nestora started another plan"
    activate "$(xdotool search --onlyvisible --name "^Tobrel$" | head -n 1)"
    keys alt+F4
    wait_gone "^Tobrel$"
    wine "$programs/uninstall.exe" /S
    for _ in $(seq 300); do [ -e "$programs" ] || break; sleep 0.1; done
    wineserver --wait
fi
echo "The Windows program passed its session under wine."
