#!/usr/bin/env python3
"""The internal consistency evaluators (ICE) of Windows Installer that apply to our per-user
package, re-stated over the tables msitools' msiinfo exports, since no ICE validator runs here.

    ice_rules.py FILE.msi

Prints one line per finding, "ICEnn error|warning: ...", and exits 1 when there is an error;
warnings alone, as a validator's, do not fail. The rules, as
learn.microsoft.com/windows/win32/msi/iceNN describes them:

- ICE24: ProductCode an upper-case GUID, ProductVersion a valid version, ProductLanguage a number.
- ICE38: a component installed into the user profile has an HKCU registry key path.
- ICE57: a component with a per-user key path holds no per-machine registry value or file.
- ICE60: a versioned file that is not a font has a language, and no MsiFileHash row.
- ICE61: upgrade properties are public, secure, unique and not in the Property table; versions
  are valid and ordered; a row that removes (not only detects) must stay below this version.
- ICE64: every folder created in the user profile is removed on uninstall (RemoveFile).
"""

import re
import subprocess
import sys

# The user profile's standard folders (the Directory table's predefined properties).
PROFILE_FOLDERS = {
    "AppDataFolder", "DesktopFolder", "FavoritesFolder", "LocalAppDataFolder", "MyPicturesFolder",
    "NetHoodFolder", "PersonalFolder", "PrintHoodFolder", "ProgramMenuFolder", "RecentFolder",
    "SendToFolder", "StartMenuFolder", "StartupFolder", "TemplateFolder",
}
HKCU = "1"
REGISTRY_KEY_PATH = 0x4  # msidbComponentAttributesRegistryKeyPath
ONLY_DETECT = 0x2  # msidbUpgradeAttributesOnlyDetect
MAX_INCLUSIVE = 0x200  # msidbUpgradeAttributesVersionMaxInclusive
GUID = re.compile(r"\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}")


def tables(msi):
    listing = subprocess.run(["msiinfo", "tables", msi], check=True, capture_output=True, text=True)
    return set(listing.stdout.split())


def rows(msi, present, table):
    """The table's rows as dictionaries by column name; none when the table is absent."""
    if table not in present:
        return []
    archive = subprocess.run(["msiinfo", "export", msi, table], check=True, capture_output=True)
    lines = archive.stdout.decode("utf-8").split("\r\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def version(text):
    """The version's fields when it is a valid product version (major.minor.build), else None."""
    fields = text.split(".")
    if not 2 <= len(fields) <= 4 or not all(field.isdigit() for field in fields):
        return None
    numbers = [int(field) for field in fields]
    limits = [255, 255, 65535]
    if any(number > limit for number, limit in zip(numbers, limits)):
        return None
    return numbers[:3] + [0] * (3 - len(numbers[:3]))


def findings(msi):
    present = tables(msi)
    table = {name: rows(msi, present, name) for name in (
        "Property", "Directory", "Component", "Registry", "File", "MsiFileHash", "Font", "RemoveFile",
        "Upgrade")}
    properties = {row["Property"]: row["Value"] for row in table["Property"]}
    found = []

    # ICE24
    if not GUID.fullmatch(properties.get("ProductCode", "")):
        found.append("ICE24 error: ProductCode is not an upper-case GUID")
    product_version = version(properties.get("ProductVersion", ""))
    if product_version is None:
        found.append("ICE24 error: ProductVersion is not a valid product version")
    if not properties.get("ProductLanguage", "").isdigit():
        found.append("ICE24 error: ProductLanguage is not a number")

    # The folders inside the user profile: below a profile folder, at any depth.
    parent = {row["Directory"]: row["Directory_Parent"] for row in table["Directory"]}

    def in_profile(directory):
        while directory:
            if directory in PROFILE_FOLDERS:
                return True
            directory = parent.get(directory, "")
        return False

    registry = {row["Registry"]: row for row in table["Registry"]}
    files_of = {}
    for row in table["File"]:
        files_of.setdefault(row["Component_"], []).append(row)
    components = {row["Component"]: row for row in table["Component"]}

    # ICE38 and ICE57
    for name, component in components.items():
        attributes = int(component["Attributes"] or 0)
        key_row = registry.get(component["KeyPath"]) if attributes & REGISTRY_KEY_PATH else None
        if in_profile(component["Directory_"]):
            if not attributes & REGISTRY_KEY_PATH:
                found.append(f"ICE38 error: {name} installs to the user profile but its key path is a file")
            elif key_row is None:
                found.append(f"ICE38 error: {name} installs to the user profile but has no registry key path")
            elif key_row["Root"] != HKCU:
                found.append(f"ICE38 error: {name}'s key path is not under HKCU")
        if key_row is not None and key_row["Root"] == HKCU:
            for row in table["Registry"]:
                if row["Component_"] == name and row["Root"] != HKCU:
                    found.append(f"ICE57 error: {name} has a per-user key path and the per-machine "
                                 f"registry row {row['Registry']}")
            if files_of.get(name) and not in_profile(component["Directory_"]):
                found.append(f"ICE57 error: {name} has a per-user key path and files outside the user profile")

    # ICE60
    fonts = {row["File_"] for row in table["Font"]}
    hashed = {row["File_"] for row in table["MsiFileHash"]}
    file_ids = {row["File"] for row in table["File"]}
    for row in table["File"]:
        versioned = row["Version"] and row["Version"] not in file_ids  # not a companion reference
        if versioned and row["File"] not in fonts and not row["Language"]:
            found.append(f"ICE60 warning: the file {row['File']} is not a font and has a version but no language")
        if versioned and row["File"] in hashed:
            found.append(f"ICE60 error: the file {row['File']} is versioned; it cannot be hashed")

    # ICE61
    secure = set(filter(None, properties.get("SecureCustomProperties", "").split(";")))
    seen = set()
    for row in table["Upgrade"]:
        action = row["ActionProperty"]
        if action != action.upper():
            found.append(f"ICE61 error: {action} is not a public property")
        if action not in secure:
            found.append(f"ICE61 error: {action} is not in SecureCustomProperties")
        if action in properties:
            found.append(f"ICE61 error: {action} is authored in the Property table")
        if action in seen:
            found.append(f"ICE61 error: {action} is used by more than one row")
        seen.add(action)
        low = version(row["VersionMin"]) if row["VersionMin"] else [0, 0, 0]
        high = version(row["VersionMax"]) if row["VersionMax"] else None
        if low is None or (row["VersionMax"] and high is None):
            found.append(f"ICE61 error: {action} has an invalid version")
            continue
        if high is not None and high < low:
            found.append(f"ICE61 error: {action}'s maximum version is below its minimum")
        attributes = int(row["Attributes"] or 0)
        if not attributes & ONLY_DETECT and product_version is not None and (
                high is None or high > product_version or (high == product_version and attributes & MAX_INCLUSIVE)):
            found.append(f"ICE61 warning: {action} removes versions up to {row['VersionMax'] or 'any'}, "
                         f"not only older ones than {properties['ProductVersion']}")

    # ICE64
    removed = {row["DirProperty"] for row in table["RemoveFile"] if not row["FileName"]}
    for directory in parent:
        if directory not in PROFILE_FOLDERS and in_profile(directory) and directory not in removed:
            found.append(f"ICE64 error: the folder {directory} is in the user profile but not in the RemoveFile table")
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: ice_rules.py FILE.msi")
    found = findings(sys.argv[1])
    for line in found:
        print(line)
    return 1 if any(line.split(":")[0].endswith(" error") for line in found) else 0


if __name__ == "__main__":
    sys.exit(main())
