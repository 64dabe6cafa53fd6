#!/usr/bin/env bash
# Installing KanvelionV1 for one user, without an administrator, checked from outside:
#   1. dist/KanvelionV1-x64.msi installed silently: the file under the user's local
#      application data, every registry value (all under HKEY_CURRENT_USER), the type
#      library and the class created through its ProgID, one scenario played through the
#      installed DLL; then uninstalled, leaving nothing behind and the neighbours intact.
#   2. regsvr32 /n /i:user and regsvr32 /u /n /i:user on dist/x64/KanvelionV1.DLL.
#   3. dist/KanvelionV1-x86.msi, which cannot run here: its tables against the x64 one's.
#
# Wine (8.0) does not merge HKEY_CURRENT_USER\Software\Classes into HKEY_CLASSES_ROOT as
# Windows does (Wine bug 14771): COM there sees the machine's classes only. To create the
# class from a per-user registration, the test copies the user's keys, exactly as written,
# into the machine's classes for that step and removes the copy afterwards. Wine also
# registers a user's type library machine-wide (RegisterTypeLibForUser calls
# RegisterTypeLib), so the regsvr32 checks look for the type library in HKEY_CLASSES_ROOT.
#
# Needs the mingw-x64 and mingw-x86 builds (dist/x64, dist/x86, registration_check.exe,
# StandInComHost.exe); builds the MSIs with scripts/installers. Ends with "N passed, N failed".

set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Installing and registering changes the prefix under other programs' feet: own prefix.
export KANVELION_WINE_PREFIX="$root/build/wine-prefix-installer"
source "$root/scripts/wine-prefix" || exit 1
source "$root/scripts/com-host-env" || exit 1

build="${KANVELION_BUILD_DIR:-$root/build/mingw-x64}"
check_program="$build/tests/registration_check.exe"
dll="$root/dist/x64/KanvelionV1.DLL"
for needed in "$dll" "$root/dist/x86/KanvelionV1.DLL" "$check_program" "$kanvelion_com_host"; do
    if [[ ! -f "$needed" ]]; then
        echo "missing $needed: build the mingw-x64 and mingw-x86 presets first" >&2
        exit 1
    fi
done
"$root/scripts/installers" >/dev/null || { echo "scripts/installers failed" >&2; exit 1; }
msi64="$root/dist/KanvelionV1-x64.msi"
msi86="$root/dist/KanvelionV1-x86.msi"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"; kanvelion_stop_display' EXIT
source "$root/tests/wine/wine-checks.sh"

marshaler='{00020424-0000-0000-C000-000000000046}'
user_classes='HKEY_CURRENT_USER\Software\Classes'
machine_classes='HKEY_LOCAL_MACHINE\Software\Classes'
interfaces=(  # identifier and name, as the type library holds them
    '{A4A60B8C-1C7E-11D5-8C85-444553540000}' _KanvelionV1
    '{A4A60B8E-1C7E-11D5-8C85-444553540000}' _UserForm1
    '{A4A60B90-1C7E-11D5-8C85-444553540000}' _UserFormh
)
# The keys that belong to the server alone, below a classes root.
own_class_keys=("CLSID\\$clsid" "$progid" "TypeLib\\$libid")
for ((i = 0; i < ${#interfaces[@]}; i += 2)); do own_class_keys+=("Interface\\${interfaces[i]}"); done

expect_nothing_left() {  # expect_nothing_left CLASSES
    local key
    for key in "${own_class_keys[@]}"; do expect "$1\\$key is gone" key_absent "$1\\$key"; done
    expect "the add-in key is gone" key_absent "$addins\\$progid"
    expect "the neighbouring add-in's key stays" key_exists "$addins\\Neighbour.Connect"
    expect "the neighbouring class stays" key_exists "$user_classes\\Neighbour.Connect"
    expect "the host's connection interface keeps the host's registration" same_text \
        "$(exported "$host_interface_key\\TypeLib")" "[$host_interface_key\\TypeLib]
@=\"$host_libid\""
}

# Copies the user's keys of the server into the machine's classes (see the top).
mirror_user_classes() {
    local key file="$scratch/mirror.reg"
    for key in "${own_class_keys[@]}"; do
        wine reg export "$user_classes\\$key" "$(winepath -w "$file")" /y >/dev/null 2>&1 || continue
        iconv -f UTF-16 -t UTF-8 "$file" | sed 's/^\[HKEY_CURRENT_USER\\/[HKEY_LOCAL_MACHINE\\/' |
            iconv -f UTF-8 -t UTF-16 >"$file.machine"
        wine regedit /S "$(winepath -w "$file.machine")" >/dev/null 2>&1 || return 1
    done
}
remove_mirror() {
    local key
    for key in "${own_class_keys[@]}"; do wine reg delete "$machine_classes\\$key" /f >/dev/null 2>&1; done
}

run_checks() { run_registration_checks "$check_program" "$2" "$1"; }  # run_checks LABEL KIND

# A scenario played through whatever DLL the ProgID leads to, against its transcript.
expect_scenario() {  # expect_scenario LABEL
    local scenario="$root/tests/scenarios/search-typical"
    kanvelion_com_run "$scenario.scn" >"$scratch/scenario.out" 2>"$scratch/scenario.err"
    expect "$1: the typical duplicate search plays as the portable build does" same_text \
        "$(cat "$scratch/scenario.out"; cat "$scratch/scenario.err")" "$(cat "$scenario.expected")"
}

# A clean start: no machine-wide registration, no earlier installation, two neighbours.
wine regsvr32 /u /s "$(winepath -w "$dll")" >/dev/null 2>&1
wine msiexec /x "$(winepath -w "$msi64")" /qn >/dev/null 2>&1
wine regsvr32 /u /n /i:user /s "$(winepath -w "$dll")" >/dev/null 2>&1
remove_mirror
wine reg add "$addins\\Neighbour.Connect" /v FriendlyName /d Neighbour /f >/dev/null 2>&1
wine reg add "$user_classes\\Neighbour.Connect" /ve /d Neighbour /f >/dev/null 2>&1
# The host's own registration of its connection interface, as a machine with the host has it.
host_interface_key="$user_classes\\Interface\\{B65AD801-ABAF-11D0-BB8B-00A0C90F2744}"
host_libid='{AC0714F2-3D04-11D1-AE7D-00A0C90F26F4}'
wine reg add "$host_interface_key\\TypeLib" /ve /d "$host_libid" /f >/dev/null 2>&1

echo "# the x64 MSI"
local_app_data="$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')"
installed_dir="$local_app_data\\KanvelionV1"
installed_dll="$installed_dir\\KanvelionV1.DLL"
expect "msiexec /i installs the x64 MSI silently" wine msiexec /i "$(winepath -w "$msi64")" /qn
expect "the DLL is installed under the user's local application data" \
    cmp -s "$dll" "$(winepath -u "$installed_dll")"
expect_class_keys "$user_classes" "$installed_dll"
expect "the type library key names the library, the installed DLL, no flags, its folder" same_text \
    "$(exported "$user_classes\\TypeLib\\$libid")" \
    "[$user_classes\\TypeLib\\$libid]

[$user_classes\\TypeLib\\$libid\\1.0]
@=\"KanvelionV1Project\"

[$user_classes\\TypeLib\\$libid\\1.0\\0]

[$user_classes\\TypeLib\\$libid\\1.0\\0\\win64]
@=\"$(as_reg "$installed_dll")\"

[$user_classes\\TypeLib\\$libid\\1.0\\FLAGS]
@=\"0\"

[$user_classes\\TypeLib\\$libid\\1.0\\HELPDIR]
@=\"$(as_reg "$installed_dir\\")\""
for ((i = 0; i < ${#interfaces[@]}; i += 2)); do
    key="$user_classes\\Interface\\${interfaces[i]}"
    expect "interface ${interfaces[i + 1]} is served by the type library's marshaller" same_text \
        "$(exported "$key")" \
        "[$key]
@=\"${interfaces[i + 1]}\"

[$key\\ProxyStubClsid]
@=\"$marshaler\"

[$key\\ProxyStubClsid32]
@=\"$marshaler\"

[$key\\TypeLib]
@=\"$libid\"
\"Version\"=\"1.0\""
done
expect_addin_key
expect "nothing is registered machine-wide" key_absent "$machine_classes\\CLSID\\$clsid"

expect "the user's keys are copied into the machine's classes" mirror_user_classes
run_checks "MSI" typelib
run_checks "MSI" create
expect_scenario "MSI"
remove_mirror
kanvelion_com_run "$root/tests/scenarios/search-typical.scn" >/dev/null 2>&1
expect "without the copy the ProgID leads nowhere, so the scenario used the installed DLL" test $? -ne 0

expect "msiexec /x removes the x64 MSI silently" wine msiexec /x "$(winepath -w "$msi64")" /qn
expect "the installed DLL is gone" test ! -e "$(winepath -u "$installed_dll")"
expect "the installation folder is gone" test ! -e "$(winepath -u "$installed_dir")"
expect_nothing_left "$user_classes"

echo "# regsvr32 /n /i:user"
windows_dll="$(winepath -w "$dll")"
expect "an unknown DllInstall command line is refused" test "$(
    wine regsvr32 /n /i:machine /s "$windows_dll" >/dev/null 2>&1
    echo $?
)" -ne 0
expect "and writes nothing" key_absent "$user_classes\\CLSID\\$clsid"
expect "regsvr32 /n /i:User registers the DLL for the user" wine regsvr32 /n /i:User /s "$windows_dll"
expect_class_keys "$user_classes" "$windows_dll"
expect_addin_key
expect "nothing is registered machine-wide" key_absent "$machine_classes\\CLSID\\$clsid"
win64_key="HKEY_CLASSES_ROOT\\TypeLib\\$libid\\1.0\\0\\win64"
expect "the type library's win64 file is the DLL" same_text "$(exported "$win64_key")" \
    "[$win64_key]
@=\"$(as_reg "$windows_dll")\""
expect "the user's keys are copied into the machine's classes" mirror_user_classes
run_checks "user" create
remove_mirror
expect "regsvr32 /u /n /i:user unregisters the DLL for the user" \
    wine regsvr32 /u /n /i:user /s "$windows_dll"
expect_nothing_left "$user_classes"
expect "the type library registration is gone" key_absent "HKEY_CLASSES_ROOT\\TypeLib\\$libid"
expect "a second regsvr32 /u /n /i:user succeeds too" wine regsvr32 /u /n /i:user /s "$windows_dll"

echo "# the x86 MSI"
# One table of the MSI without its generated row identifiers, sorted.
table() {  # table MSI TABLE
    msiinfo export "$1" "$2" | tail -n +4 | tr -d '\r' | sort
}
registry_rows() { table "$1" Registry | cut -f2- | sort; }
expect "both MSIs hold the same registry rows but for the type library's platform" same_text \
    "$(registry_rows "$msi86" | sed 's/\\0\\win32\t/\\0\\win64\t/')" "$(registry_rows "$msi64")"
expect "the x86 MSI registers the type library's 32-bit file" \
    grep -qF "\\1.0\\0\\win32"$'\t\t'"[#KanvelionV1.DLL]" <(registry_rows "$msi86")
expect "both name the same product, version 1.0.0.47, for the user" same_text \
    "$(table "$msi86" Property | grep -v -E '^(ProductCode|UpgradeCode)\b')" \
    "$(table "$msi64" Property | grep -v -E '^(ProductCode|UpgradeCode)\b')"
expect "the x64 MSI's product version is 1.0.0.47" \
    grep -qxF "ProductVersion	1.0.0.47" <(table "$msi64" Property)
expect "the two bitnesses have upgrade codes of their own" test \
    "$(table "$msi86" Property | grep '^UpgradeCode')" != "$(table "$msi64" Property | grep '^UpgradeCode')"
expect "both install the one file into the same folder" same_text \
    "$(table "$msi86" Directory; table "$msi86" File | cut -f1-3; table "$msi86" RemoveFile)" \
    "$(table "$msi64" Directory; table "$msi64" File | cut -f1-3; table "$msi64" RemoveFile)"
expect "the x86 component is 32-bit with a registry key path, the x64 one 64-bit" same_text \
    "$(table "$msi86" Component | cut -f1,3-4; table "$msi64" Component | cut -f1,3-4)" \
    "Server	INSTALLDIR	4
Server	INSTALLDIR	260"
summary() { msiinfo suminfo "$1" | grep -E '^(Template|Security|Source|Subject):'; }
expect "the summaries differ only in platform, and ask for no elevation" same_text \
    "$(summary "$msi86"; summary "$msi64")" \
    "Subject: KanvelionV1Project (x86)
Template: Intel;1033
Source: 10 (a)
Security: 2 (2)
Subject: KanvelionV1Project (x64)
Template: x64;1033
Source: 10 (a)
Security: 2 (2)"
mkdir -p "$scratch/x86"
msiextract -C "$scratch/x86" "$msi86" >/dev/null 2>&1
expect "the x86 MSI carries the x86 DLL" \
    cmp -s "$root/dist/x86/KanvelionV1.DLL" "$(find "$scratch/x86" -name KanvelionV1.DLL | head -n 1)"

wine reg delete "$addins\\Neighbour.Connect" /f >/dev/null 2>&1
wine reg delete "$user_classes\\Neighbour.Connect" /f >/dev/null 2>&1
wine reg delete "$host_interface_key" /f >/dev/null 2>&1

finish_checks
