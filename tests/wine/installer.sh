#!/usr/bin/env bash
# Installing KanvelionV1 for one user, without an administrator, checked from outside:
#   1. dist/KanvelionV1-x64.msi installed silently: the file under the user's local
#      application data, every registry value (all under HKEY_CURRENT_USER), the type
#      library and the class created through its ProgID, one scenario played through the
#      installed DLL; then uninstalled, leaving nothing behind and the neighbours intact.
#   2. regsvr32 /n /i:user and regsvr32 /u /n /i:user on dist/x64/KanvelionV1.DLL.
#   3. The x64 and x86 MSIs over each other: one product remains, complete.
#   4. Office's recorded bitness: each package refused or installed.
#   5. An upgrade to a later version (a second x64 build, build/mingw-x64-upgrade, with
#      the version raised by one), and the refused downgrade; removing it through the list
#      of installed programs, where an older MSI cannot.
#   6. The tables of both MSIs, statically, with the ICE rules that apply (ice_rules.py);
#      what the Windows Installer API reads from their summaries and Windows from the DLLs'
#      version resources (package_info.exe).
#   7. Both DLLs and MSIs signed with a throwaway certificate: verified, installed, played.
#
# Wine (8.0) does not merge HKEY_CURRENT_USER\Software\Classes into HKEY_CLASSES_ROOT as
# Windows does (Wine bug 14771): COM there sees the machine's classes only. To create the
# class from a per-user registration, the test copies the user's keys, exactly as written,
# into the machine's classes for that step and removes the copy afterwards. Wine also
# registers a user's type library machine-wide (RegisterTypeLibForUser calls
# RegisterTypeLib), so the regsvr32 checks look for the type library in HKEY_CLASSES_ROOT.
#
# Needs the mingw-x64 and mingw-x86 builds (dist/x64, dist/x86, registration_check.exe,
# package_info.exe, StandInComHost.exe); builds the MSIs with scripts/installers. Ends with
# "N passed, N failed".

set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Installing and registering changes the prefix under other programs' feet: own prefix.
export KANVELION_WINE_PREFIX="$root/build/wine-prefix-installer"
source "$root/scripts/wine-prefix" || exit 1
source "$root/scripts/com-host-env" || exit 1

build="${KANVELION_BUILD_DIR:-$root/build/mingw-x64}"
check_program="$build/tests/registration_check.exe"
info_program="$build/tests/package_info.exe"
dll="$root/dist/x64/KanvelionV1.DLL"
for needed in "$dll" "$root/dist/x86/KanvelionV1.DLL" "$check_program" "$info_program" "$kanvelion_com_host"; do
    if [[ ! -f "$needed" ]]; then
        echo "missing $needed: build the mingw-x64 and mingw-x86 presets first" >&2
        exit 1
    fi
done
"$root/scripts/installers" >/dev/null || { echo "scripts/installers failed" >&2; exit 1; }
msi64="$root/dist/KanvelionV1-x64.msi"
msi86="$root/dist/KanvelionV1-x86.msi"

# This build's version, and a build of the next one with its own dist folder.
version_part() { sed -n "s/^#define KANVELION_VERSION_$2 //p" "$1/version/KanvelionVersion.h" | tr -d '"'; }
major=$(version_part "$build" MAJOR) minor=$(version_part "$build" MINOR)
patch=$(version_part "$build" PATCH) revision=$(version_part "$build" REVISION)
product_version="$major.$minor.$revision"
file_version="$major.$minor.$patch.$revision"
upgrade_build="$root/build/mingw-x64-upgrade"
later_major=$major later_minor=$minor later_revision=$((revision + 1))
later_product_version="$later_major.$later_minor.$later_revision"
if ! { cmake --preset mingw-x64 -B "$upgrade_build" -DKANVELION_DIST_DIR="$upgrade_build/dist" \
    -DKANVELION_VERSION="$later_major.$later_minor.$patch.$later_revision" >/dev/null &&
    cmake --build "$upgrade_build" --target KanvelionV1 >/dev/null &&
    "$root/scripts/installers" "$upgrade_build" >/dev/null; }; then
    echo "the later version's build or MSI failed" >&2
    exit 1
fi
later_text=$(version_part "$upgrade_build" TEXT)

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

# wine reg export KEY to FILE, tried three times: once a copy lacked the ProgID, as if its
# export had failed for a moment. A key that is not there (the type library of a regsvr32
# registration, which Wine writes machine-wide) fails every time.
export_key() {  # export_key KEY FILE
    local _
    for _ in 1 2 3; do
        wine reg export "$1" "$(winepath -w "$2")" /y >/dev/null 2>&1 && return 0
    done
    return 1
}

# Copies the user's keys of the server into the machine's classes (see the top).
mirror_user_classes() {
    local key file="$scratch/mirror.reg"
    for key in "${own_class_keys[@]}"; do
        export_key "$user_classes\\$key" "$file" || continue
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
# Any earlier build of the product line is replaced by the later version, which then goes.
wine msiexec /i "$(winepath -w "$upgrade_build/dist/KanvelionV1-x64.msi")" /qn >/dev/null 2>&1
wine msiexec /x "$(winepath -w "$upgrade_build/dist/KanvelionV1-x64.msi")" /qn >/dev/null 2>&1
wine reg delete 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Office' /f >/dev/null 2>&1
wine reg delete 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Office' /f /reg:32 >/dev/null 2>&1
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

# Both bitnesses, each version and each build are one product line: whatever is installed,
# installing a package replaces it, and one product remains.
installed_products() {  # the names of the installed products of the line, one a line
    exported 'HKEY_CURRENT_USER\Software\Microsoft\Installer\Products' |
        sed -n 's/^"ProductName"="\(KanvelionV1Project.*\)"$/\1/p'
}
install() { wine msiexec /i "$(winepath -w "$1")" /qn >/dev/null 2>&1; }
remove() { wine msiexec /x "$(winepath -w "$1")" /qn >/dev/null 2>&1; }
expect_removed() {  # expect_removed LABEL
    expect "$1: no product is left" same_text "$(installed_products)" ""
    expect "$1: the installation folder is gone" test ! -e "$(winepath -u "$installed_dir")"
    expect_nothing_left "$user_classes"
}
# The installed product's keys and file, for the DLL DLL with the type library's PLATFORM.
expect_installed() {  # expect_installed LABEL DLL PRODUCT_NAME PLATFORM
    expect "$1: one product, $3" same_text "$(installed_products)" "$3"
    expect "$1: the installed DLL is $2" cmp -s "$2" "$(winepath -u "$installed_dll")"
    expect_class_keys "$user_classes" "$installed_dll"
    expect_addin_key
    local typelib_key="$user_classes\\TypeLib\\$libid\\1.0\\0"
    expect "$1: the type library is registered for $4 only" same_text "$(exported "$typelib_key")" \
        "[$typelib_key]

[$typelib_key\\$4]
@=\"$(as_reg "$installed_dll")\""
}
name64='KanvelionV1Project（64 ビット版）'
name86='KanvelionV1Project（32 ビット版）'

# Wine's msiexec installs the x86 package too; it writes a 32-bit component's classes
# where the 64-bit ones go (Windows redirects them to the 32-bit view), so both bitnesses
# are checked at the same keys here.
echo "# x64, then x86, then x64"
expect "the x64 MSI installs" install "$msi64"
expect "the x86 MSI installs over it" install "$msi86"
expect_installed "x86 over x64" "$root/dist/x86/KanvelionV1.DLL" "$name86" win32
expect "the x64 MSI installs over the x86 one" install "$msi64"
expect_installed "x64 over x86" "$dll" "$name64" win64
expect "msiexec /x of the x64 MSI removes it" remove "$msi64"
expect_removed "after x64 over x86"
expect "the x86 MSI installs alone" install "$msi86"
expect "msiexec /x of the x86 MSI removes it" remove "$msi86"
expect_removed "after the x86 MSI"

echo "# Office's bitness"
click_to_run='HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Office\ClickToRun\Configuration'
outlook16='HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Office\16.0\Outlook'
clear_office() {
    wine reg delete 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Office' /f >/dev/null 2>&1
    wine reg delete 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Office' /f /reg:32 >/dev/null 2>&1
}
# What a refused installation found: the properties its log ends with (Wine's msiexec writes
# the log in the prefix's code page and leaves the launch condition's message out of it; the
# message of each condition is checked statically below).
found_properties() {  # found_properties MSI
    local log="$scratch/refusal.log"
    rm -f "$log"
    wine msiexec /i "$(winepath -w "$1")" /qn /l*v "$(winepath -w "$log")" >/dev/null 2>&1
    iconv -f CP932 -t UTF-8 "$log" | tr -d '\r' |
        sed -n 's/^Property(S): \(OFFICE[A-Z0-9]*\|NEWERVERSIONFOUND\) = /\1 = /p'
}
# The values an Office installation leaves (Click-to-Run's Platform, an MSI Office's Bitness
# in the 64- or 32-bit view, the version of a 32-bit-only Excel's InstallRoot in the 32-bit
# view; "-" for none), the package, and whether it installs. With nothing recorded both
# packages install, as every other section shows.
office_cases=(
    # Platform  Bitness64  Bitness32  Excel  package  installs
    x86         -          -          -      x64      no
    x64         -          -          -      x64      yes
    -           -          x86        -      x64      no
    -           x64        -          -      x64      yes
    x64         -          x86        -      x64      yes
    x64         -          -          -      x86      no
    -           x64        -          -      x86      no
    x86         -          -          -      x86      yes
    -           -          -          12.0   x64      no
    -           -          -          9.0    x64      no
    -           -          -          12.0   x86      yes
    -           x64        -          11.0   x64      yes
)
for ((i = 0; i < ${#office_cases[@]}; i += 6)); do
    platform=${office_cases[i]} bitness64=${office_cases[i + 1]} bitness32=${office_cases[i + 2]}
    excel=${office_cases[i + 3]} package=${office_cases[i + 4]} installs=${office_cases[i + 5]}
    clear_office
    [[ $platform == - ]] || wine reg add "$click_to_run" /v Platform /d "$platform" /f >/dev/null 2>&1
    [[ $bitness64 == - ]] || wine reg add "$outlook16" /v Bitness /d "$bitness64" /f /reg:64 >/dev/null 2>&1
    [[ $bitness32 == - ]] || wine reg add "$outlook16" /v Bitness /d "$bitness32" /f /reg:32 >/dev/null 2>&1
    [[ $excel == - ]] || wine reg add 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Office\'"$excel"'\Excel\InstallRoot' \
        /v Path /d 'C:\Program Files (x86)\Microsoft Office\Office\' /f /reg:32 >/dev/null 2>&1
    label="Office Platform $platform, Bitness $bitness64 (64-bit view) $bitness32 (32-bit view), Excel $excel: the $package MSI"
    msi="$root/dist/KanvelionV1-$package.msi"
    if [[ $installs == yes ]]; then
        expect "$label installs" install "$msi"
        expect "$label is removed again" remove "$msi"
    else
        expect "$label is refused" test "$(install "$msi"; echo $?)" -ne 0
        expect_removed "$label"
    fi
    if [[ $installs == no && $excel != - ]]; then
        expect "$label: only the 32-bit-only Excel was found, so Office's condition refused it" same_text \
            "$(found_properties "$msi")" 'OFFICE32BITONLYEXCEL = C:\Program Files (x86)\Microsoft Office\Office\'
    fi
done
clear_office

echo "# an upgrade to a later version"
later_dll="$upgrade_build/dist/x64/KanvelionV1.DLL"
expect "this version installs" install "$msi64"
expect "the later version installs over it" install "$upgrade_build/dist/KanvelionV1-x64.msi"
expect_installed "the later version" "$later_dll" "$name64" win64
expect "the installed DLL's version resource is $later_text" \
    grep -qxF "$later_text" <(strings -el "$(winepath -u "$installed_dll")" | grep -A1 -xF FileVersion)
expect "the product is registered as version $later_product_version" same_text \
    "$(exported 'HKEY_CURRENT_USER\Software\Microsoft\Installer\Products' | grep -F '"Version"=')" \
    "\"Version\"=dword:$(printf '%08x' $((later_major << 24 | later_minor << 16 | later_revision)))"
expect "this version is refused over the later one" test "$(install "$msi64"; echo $?)" -ne 0
expect_installed "the later version after the refusal" "$later_dll" "$name64" win64
expect "msiexec /x removes the later version" remove "$upgrade_build/dist/KanvelionV1-x64.msi"
expect_removed "after the upgrade"

echo "# the list of installed programs"
# What Settings → Apps and Programs and Features show and run: the product's entry among the
# installed programs (Wine's uninstaller lists the same), and its uninstall command. Wine
# keeps a per-user product's entry under the machine's key.
uninstall_entry() {  # the entry of the line's product: its key, as exported
    local key
    for key in 'HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
        'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall'; do
        exported "$key" | awk -v RS= '/"DisplayName"="KanvelionV1Project/'
    done
}
entry_value() { uninstall_entry | sed -n "s/^\"$1\"=\"\(.*\)\"$/\1/p"; }  # entry_value NAME
expect "this version installs again" install "$msi64"
expect "the later version installs over it" install "$upgrade_build/dist/KanvelionV1-x64.msi"
expect "Wine's list of installed programs shows the product once" same_text \
    "$(wine uninstaller --list 2>/dev/null | iconv -f CP932 -t UTF-8 | tr -d '\r' | grep -c -F "|||$name64")" 1
expect "its entry names the product, the publisher and the version $later_product_version" same_text \
    "$(entry_value DisplayName; entry_value Publisher; entry_value DisplayVersion)" \
    "$name64
KanvelionV1 Project
$later_product_version"
# Windows ends msiexec /x of a product that is not installed with error 1605; Wine's msiexec
# returns 0, so only what stays installed is checked.
remove "$msi64"
expect_installed "the later version after msiexec /x with an older MSI" "$later_dll" "$name64" win64
uninstall_command=$(wine reg query "$(uninstall_entry | sed -n '1s/^\[\(.*\)\]$/\1/p')" /v UninstallString |
    tr -d '\r' | sed -n 's/^ *UninstallString *REG_EXPAND_SZ *//p')
expect "the entry's uninstall command is msiexec /X with the product code" \
    grep -qiE '^msiexec(\.exe)? /X\{[0-9A-F-]{36}\}$' <<<"$uninstall_command"
# shellcheck disable=SC2086 # the command line is split into its words as Windows does
expect "the entry's uninstall command removes the later version" wine $uninstall_command /qn
expect_removed "after removing it from the list"

echo "# the packages, statically"
# One table of an MSI without its heading, sorted (a table with binary data also leaves the
# data in files below the current folder).
table() {  # table MSI TABLE
    msiinfo export "$1" "$2" | tail -n +4 | tr -d '\r' | sort
}
property() { table "$1" Property | sed -n "s/^$2\t//p"; }  # property MSI NAME
registry_rows() { table "$1" Registry | cut -f2- | sort; }
expect "both MSIs hold the same registry rows but for the type library's platform" same_text \
    "$(registry_rows "$msi86" | sed 's/\\0\\win32\t/\\0\\win64\t/')" "$(registry_rows "$msi64")"
expect "the x86 MSI registers the type library's 32-bit file" \
    grep -qF "\\1.0\\0\\win32"$'\t\t'"[#KanvelionV1.DLL]" <(registry_rows "$msi86")
expect "both have the one upgrade code and product codes of their own" test \
    "$(property "$msi86" UpgradeCode)" == "$(property "$msi64" UpgradeCode)" -a \
    "$(property "$msi86" ProductCode)" != "$(property "$msi64" ProductCode)"
rebuilt="$scratch/rebuilt"
mkdir -p "$rebuilt/installer"
cp "$root/build/mingw-x64/installer/"*.wxi "$rebuilt/installer/"
sed "s|^msi=.*|msi='$rebuilt/KanvelionV1-x64.msi'|" "$root/build/mingw-x64/installer/package.env" \
    >"$rebuilt/installer/package.env"
"$root/scripts/installers" "$rebuilt" >/dev/null 2>&1
expect "a rebuilt package of the same version has a product code of its own" test \
    "$(property "$rebuilt/KanvelionV1-x64.msi" ProductCode)" != "$(property "$msi64" ProductCode)"
for arch in x64 x86; do
    msi="$root/dist/KanvelionV1-$arch.msi"
    expect "the $arch MSI's product version is $product_version" same_text \
        "$(property "$msi" ProductVersion)" "$product_version"
    expect "the $arch MSI's File table holds the DLL's version $file_version, Japanese" same_text \
        "$(table "$msi" File | cut -f1,5,6)" "KanvelionV1.DLL	$file_version	1041"
    expect "the $arch MSI detects newer versions, and replaces this and older ones of either bitness" same_text \
        "$(table "$msi" Upgrade | cut -f2-)" \
        "0.0.0	$product_version		768		REPLACEDVERSIONFOUND
$product_version			2		NEWERVERSIONFOUND"
    expect "the $arch MSI removes the replaced product before it installs" \
        grep -qxF "RemoveExistingProducts		$(($(table "$msi" InstallExecuteSequence |
            sed -n 's/^InstallValidate\t\t//p') + 1))" <(table "$msi" InstallExecuteSequence)
    expect "the $arch MSI's package is Japanese" same_text \
        "$(msiinfo suminfo "$msi" | sed -n 's/^Template: .*;//p'; property "$msi" ProductLanguage)" "1041
1041"
    expect "the $arch MSI's texts are Japanese (code page 932)" same_text \
        "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r\0' | grep -F _ForceCodepage)" "932	_ForceCodepage"
    expect "the $arch MSI's Add/Remove Programs entry has an icon, a publisher and a contact" same_text \
        "$(cd "$scratch" && table "$msi" Icon | cut -f1; property "$msi" ARPPRODUCTICON; property "$msi" Manufacturer
        property "$msi" ARPCONTACT)" "KanvelionV1.ico
KanvelionV1.ico
KanvelionV1 Project
KanvelionV1 Project"
done
expect "the product names say the bitness" same_text \
    "$(property "$msi64" ProductName; property "$msi86" ProductName)" "$name64
$name86"
expect "each MSI refuses the other Office bitness, naming the other package" same_text \
    "$(table "$msi64" LaunchCondition | grep -F 'OFFICE' | cut -f2; table "$msi86" LaunchCondition |
        grep -F 'OFFICE' | cut -f2)" \
    "このコンピューターの Office は 32 ビット版のため、64 ビット版の KanvelionV1 は使えません。32 ビット版のインストーラー KanvelionV1-x86.msi でインストールしてください。
このコンピューターの Office は 64 ビット版のため、32 ビット版の KanvelionV1 は使えません。64 ビット版のインストーラー KanvelionV1-x64.msi でインストールしてください。"
expect "the x86 component is 32-bit with a registry key path, the x64 one 64-bit" same_text \
    "$(table "$msi86" Component | cut -f1,3-4; table "$msi64" Component | cut -f1,3-4)" \
    "Server	INSTALLDIR	4
Server	INSTALLDIR	260"
summary() { msiinfo suminfo "$1" | grep -E '^(Template|Security|Source):'; }
expect "the summaries differ only in platform, and ask for no elevation" same_text \
    "$(summary "$msi86"; summary "$msi64")" \
    "Template: Intel;1041
Source: 10 (a)
Security: 2 (2)
Template: x64;1041
Source: 10 (a)
Security: 2 (2)"
exits() {  # exits STATUS COMMAND...: the command ends with that status
    local status=$1
    shift
    "$@" >/dev/null
    [[ $? -eq $status ]]
}
# The ICE rules that apply, with the one finding the product line's design asks for: a
# package replaces any build of its own version (the other bitness, a rebuild).
for arch in x64 x86; do
    expect "the $arch MSI meets ICE24, ICE38, ICE57, ICE60, ICE61 and ICE64 but for the same-version removal" \
        same_text "$("$root/tests/installer/ice_rules.py" "$root/dist/KanvelionV1-$arch.msi")" \
        "ICE61 warning: REPLACEDVERSIONFOUND removes versions up to $product_version, not only older ones than $product_version"
    expect "ice_rules.py passes the $arch MSI: a warning does not fail" \
        exits 0 "$root/tests/installer/ice_rules.py" "$root/dist/KanvelionV1-$arch.msi"
done
# Each fault the rules are there to catch, made in a copy of the x64 MSI.
ice_faults=(
    "ICE60 error" "INSERT INTO \`MsiFileHash\` (\`File_\`, \`Options\`, \`HashPart1\`, \`HashPart2\`, \`HashPart3\`, \`HashPart4\`) VALUES ('KanvelionV1.DLL', 0, 1, 2, 3, 4)"
    "ICE60 warning" "UPDATE \`File\` SET \`Language\` = '' WHERE \`File\` = 'KanvelionV1.DLL'"
    "ICE38 error" "UPDATE \`Component\` SET \`Attributes\` = 256, \`KeyPath\` = 'KanvelionV1.DLL' WHERE \`Component\` = 'Server'"
    "ICE57 error" "UPDATE \`Registry\` SET \`Root\` = 2 WHERE \`Name\` = 'LoadBehavior'"
    "ICE64 error" "DELETE FROM \`RemoveFile\`"
    "ICE61 error" "UPDATE \`Upgrade\` SET \`ActionProperty\` = 'NewerFound' WHERE \`ActionProperty\` = 'NEWERVERSIONFOUND'"
    "ICE24 error" "UPDATE \`Property\` SET \`Value\` = '1.0' WHERE \`Property\` = 'ProductLanguage'"
)
for ((i = 0; i < ${#ice_faults[@]}; i += 2)); do
    cp "$msi64" "$scratch/faulty.msi"
    msibuild "$scratch/faulty.msi" -q "${ice_faults[i + 1]}"
    expect "ice_rules.py reports ${ice_faults[i]} for: ${ice_faults[i + 1]}" \
        grep -q "^${ice_faults[i]}:" <("$root/tests/installer/ice_rules.py" "$scratch/faulty.msi")
    # An error fails the check; a warning alone does not.
    expected_status=0
    [[ ${ice_faults[i]} == *error ]] && expected_status=1
    expect "ice_rules.py exits $expected_status on its ${ice_faults[i]}" \
        exits "$expected_status" "$root/tests/installer/ice_rules.py" "$scratch/faulty.msi"
done

# What the Windows Installer API reads from the summaries (Explorer's 件名 and コメント):
# the code page, title, subject, author, keywords, comments and template.
summary_texts() { wine "$info_program" summary "$(winepath -w "$1")" 2>/dev/null | tr -d '\r' | grep -E '^[1-7]	'; }
for arch in x64 x86; do
    case $arch in x64) bits=64 platform=x64 ;; x86) bits=32 platform=Intel ;; esac
    expect "the $arch MSI's summary reads back in Japanese through MsiSummaryInfoGetProperty" same_text \
        "$(summary_texts "$root/dist/KanvelionV1-$arch.msi")" \
        "1	932
2	インストール データベース
3	KanvelionV1Project（$bits ビット版）
4	KanvelionV1 Project
5	Installer, インストーラー, KanvelionV1, Excel, アドイン
6	Excel のアドイン KanvelionV1 を現在のユーザー用にインストールします。
7	$platform;1041"
done

# What GetFileVersionInfo and VerQueryValue read from both DLLs (Explorer's 詳細 tab).
version_text=$(version_part "$build" TEXT)
for arch in x64 x86; do
    expect "the $arch DLL's version resource is Japanese, Unicode, with its texts" same_text \
        "$(wine "$info_program" version "$(winepath -w "$root/dist/$arch/KanvelionV1.DLL")" 2>/dev/null | tr -d '\r')" \
        "Translation	041104B0
041104B0	CompanyName	KanvelionV1 Project
041104B0	FileDescription	KanvelionV1 Excel 用アドイン
041104B0	FileVersion	$version_text
041104B0	InternalName	KanvelionV1
041104B0	LegalCopyright	© KanvelionV1 Project
041104B0	OriginalFilename	KanvelionV1.DLL
041104B0	ProductName	KanvelionV1Project
041104B0	ProductVersion	$version_text
041104B0	OLESelfRegister	"
done

mkdir -p "$scratch/x86"
msiextract -C "$scratch/x86" "$msi86" >/dev/null 2>&1
expect "the x86 MSI carries the x86 DLL" \
    cmp -s "$root/dist/x86/KanvelionV1.DLL" "$(find "$scratch/x86" -name KanvelionV1.DLL | head -n 1)"

echo "# signed packages"
# A throwaway code-signing certificate, and a copy of each build's installer inputs that
# leaves the signed DLLs and MSIs in the scratch folder instead of dist/.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=KanvelionV1 test signer" \
    -addext extendedKeyUsage=codeSigning -keyout "$scratch/key.pem" -out "$scratch/cert.pem" >/dev/null 2>&1
openssl pkcs12 -export -inkey "$scratch/key.pem" -in "$scratch/cert.pem" -passout pass:throwaway \
    -out "$scratch/signer.pfx" >/dev/null 2>&1
signed="$scratch/signed"
for arch in x64 x86; do
    mkdir -p "$signed/$arch/installer"
    cp "$root/dist/$arch/KanvelionV1.DLL" "$signed/$arch/KanvelionV1.DLL"
    sed "s|^  <?define Dll = .*|  <?define Dll = \"$(realpath --relative-to="$root" "$signed/$arch/KanvelionV1.DLL")\" ?>|" \
        "$root/build/mingw-$arch/installer/KanvelionV1Build.wxi" >"$signed/$arch/installer/KanvelionV1Build.wxi"
    cp "$root/build/mingw-$arch/installer/KanvelionV1Interfaces.wxi" "$signed/$arch/installer/"
    printf "arch=%s\ndll='%s'\nmsi='%s'\n" "$arch" "$signed/$arch/KanvelionV1.DLL" "$signed/KanvelionV1-$arch.msi" \
        >"$signed/$arch/installer/package.env"
done
expect "scripts/installers signs with the certificate of KANVELION_SIGN_PFX" \
    env KANVELION_SIGN_PFX="$scratch/signer.pfx" KANVELION_SIGN_PASSWORD=throwaway \
    "$root/scripts/installers" "$signed/x64" "$signed/x86"
verified() { osslsigncode verify -CAfile "$scratch/cert.pem" -in "$1" 2>&1 | grep -q '^Signature verification: ok'; }
for file in x64/KanvelionV1.DLL x86/KanvelionV1.DLL KanvelionV1-x64.msi KanvelionV1-x86.msi; do
    expect "osslsigncode verifies the signature of $file" verified "$signed/$file"
done
mkdir -p "$scratch/signed-x64"
msiextract -C "$scratch/signed-x64" "$signed/KanvelionV1-x64.msi" >/dev/null 2>&1
expect "the signed x64 MSI carries the signed DLL" \
    cmp -s "$signed/x64/KanvelionV1.DLL" "$(find "$scratch/signed-x64" -name KanvelionV1.DLL | head -n 1)"
expect "the signed x64 MSI installs" install "$signed/KanvelionV1-x64.msi"
expect "the user's keys are copied into the machine's classes" mirror_user_classes
run_checks "signed" create
expect_scenario "signed"
remove_mirror
expect "the signed x64 MSI is removed" remove "$signed/KanvelionV1-x64.msi"
expect_removed "after the signed MSI"
expect "the signed DLL registers for the user" wine regsvr32 /n /i:user /s "$(winepath -w "$signed/x64/KanvelionV1.DLL")"
expect_class_keys "$user_classes" "$(winepath -w "$signed/x64/KanvelionV1.DLL")"
expect "and unregisters" wine regsvr32 /u /n /i:user /s "$(winepath -w "$signed/x64/KanvelionV1.DLL")"
expect "without a certificate scripts/sign says the file stays unsigned" \
    grep -q 'stays unsigned' <(env -u KANVELION_SIGN_PFX "$root/scripts/sign" "$signed/x64/KanvelionV1.DLL")

wine reg delete "$addins\\Neighbour.Connect" /f >/dev/null 2>&1
wine reg delete "$user_classes\\Neighbour.Connect" /f >/dev/null 2>&1
wine reg delete "$host_interface_key" /f >/dev/null 2>&1

finish_checks
