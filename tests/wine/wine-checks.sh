# Sourced by the Wine test scripts: counted checks printed as "ok - …" / "not ok - …",
# the registry read from outside the program under test, and the keys the server's
# registration writes. Needs the prefix's
# environment (scripts/wine-prefix) and a scratch folder in $scratch.

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok - $1"; }
fail() { failed=$((failed + 1)); echo "not ok - $1"; }
expect() {  # expect DESCRIPTION COMMAND...
    local description="$1"
    shift
    if "$@"; then pass "$description"; else fail "$description"; fi
}
# The closing line, and the exit status: non-zero when a check failed.
finish_checks() {
    echo "$passed passed, $failed failed"
    [[ $failed -eq 0 ]]
}

# A key with everything below it, as `reg export` writes it (UTF-8, no header).
exported() {
    local file="$scratch/export.reg"
    rm -f "$file"
    wine reg export "$1" "$(winepath -w "$file")" /y >/dev/null 2>&1 || return 1
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' | tail -n +3
}
key_exists() { wine reg query "$1" >/dev/null 2>&1; }
key_absent() { ! key_exists "$1"; }
same_text() {  # same_text ACTUAL EXPECTED
    [[ "$1" == "$2" ]] && return 0
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$1") | sed 's/^/    /'
    return 1
}

# registration_check.exe prints one "ok" or "not ok" line per check; its exit status is
# the number of failures, so any other status means it stopped early.
run_registration_checks() {  # run_registration_checks PROGRAM typelib|create [LABEL]
    local output="$scratch/$2.out" status ok_count not_ok_count label="${3:+$3: }"
    wine "$1" "$2" >"$output" 2>&1
    status=$?
    tr -d '\r' <"$output" | sed -E "s/^((not )?ok - )/\1$label/"
    ok_count=$(grep -c '^ok ' "$output")
    not_ok_count=$(grep -c '^not ok ' "$output")
    passed=$((passed + ok_count))
    failed=$((failed + not_ok_count))
    expect "${label}registration_check $2 ran to its end" \
        test "$status" -eq "$not_ok_count" -a "$ok_count" -gt 0
}

# The server's identities.
clsid='{A4A60B8D-1C7E-11D5-8C85-444553540000}'
libid='{A4A60B8A-1C7E-11D5-8C85-444553540000}'
progid='KanvelionV1Project.KanvelionV1'
addins='HKEY_CURRENT_USER\Software\Microsoft\Office\Excel\Addins'

as_reg() { local text="${1//\\/\\\\}"; printf '%s' "${text//\"/\\\"}"; }  # a .reg file's string

# The class and ProgID keys below CLASSES for a server at the Windows path SERVER.
expect_class_keys() {  # expect_class_keys CLASSES SERVER
    local classes="$1" server
    server="$(as_reg "$2")"
    expect "the class key holds its name, server, threading model, ProgID and type library" same_text \
        "$(exported "$classes\\CLSID\\$clsid")" \
        "[$classes\\CLSID\\$clsid]
@=\"$progid\"

[$classes\\CLSID\\$clsid\\InprocServer32]
@=\"$server\"
\"ThreadingModel\"=\"Apartment\"

[$classes\\CLSID\\$clsid\\ProgID]
@=\"$progid\"

[$classes\\CLSID\\$clsid\\TypeLib]
@=\"$libid\""
    expect "the ProgID key names the class" same_text "$(exported "$classes\\$progid")" \
        "[$classes\\$progid]
@=\"$progid\"

[$classes\\$progid\\CLSID]
@=\"$clsid\""
}

expect_addin_key() {
    expect "the add-in key holds FriendlyName, Description, LoadBehavior 16, CommandLineSafe 0" same_text \
        "$(exported "$addins\\$progid")" \
        "[$addins\\$progid]
\"CommandLineSafe\"=dword:00000000
\"Description\"=\"abc123pagelabel\"
\"FriendlyName\"=\"KanvelionV1\"
\"LoadBehavior\"=dword:00000010"
}

