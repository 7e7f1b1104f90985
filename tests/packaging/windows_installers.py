#!/usr/bin/python3
"""The two Windows installers under Wine, run silently as a deployment tool runs them: motvela.msi
through Wine's msiexec and motvela-setup.exe, each installed, upgraded from an older version with
options.ini kept byte for byte, and removed; each refusing while the other is installed; the
package's tables where Wine shows nothing (the folder's rights, the all-users shortcut); and the
signatures of a signed build.

    windows_installers.py --current DIR --older DIR --signed DIR --certificate PEM --probe EXE
                          [SCENARIO ...]
    windows_installers.py --list

Each DIR holds motvela.msi, motvela-setup.exe and installer/motvela.exe as
packaging/windows/build-installer leaves them: this version, an older one, and this version
signed with the throwaway certificate PEM. EXE is window_probe.exe (it reads a shortcut's
target). WINEPREFIX names a booted prefix with a wineserver running. No scenario given: all.
"""

import collections
import glob
import os
import re
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from scenario_suite import report, scenario_arguments  # noqa: E402

PROGRAM_FOLDER = r"C:\Program Files\Motvela"
OTHER_FOLDER = r"C:\Tools\Motvela"
SETTINGS = "ProgramData/Motvela"
SHORTCUT = "Microsoft/Windows/Start Menu/Programs/Мотвела.lnk"
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
SETUP_KEY = UNINSTALL + r"\Motvela"
NAME = "Мотвела"
# What the installers must carry over untouched: CRLF and a bare LF, Windows-1251 letters, a
# section of someone else's, a line our program would never write, no newline at the end.
OPTIONS_INI = (b"[Param]\r\nDmax=1000\r\nDmin=100\r\nDmat=0,5\r\n[win]\r\nwin_left=175\r\n"
               b"win_top=100\n[\xcf\xf0\xee\xf7\xe5\xe5]\r\n; \xea\xee\xec\xec\xe5\xed\xf2\r\n"
               b"key=\"quoted\"")
# Windows Installer's "fatal error during installation"; Wine's msiexec hands back its exit
# code cut to 8 bits.
INSTALL_FAILURE = {1603, 1603 & 0xFF}
# What motvela-setup.exe returns when it stops on its own ("aborted by script").
SETUP_REFUSED = 2
# Modify for Users: FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE.
MODIFY = 0x1301BF


# The builds a run compares: this version, an older one, this version signed.
Builds = collections.namedtuple("Builds", "current older signed certificate")


def expect(what, actual, expected):
    assert actual == expected, f"{what}: expected {expected!r}, got {actual!r}"
    print(f"  {what}: {actual!r}")


def expect_one_of(what, actual, allowed):
    assert actual in allowed, f"{what}: expected one of {sorted(allowed)!r}, got {actual!r}"
    print(f"  {what}: {actual!r}")


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


class Installers:
    """One build's two installers and the program staged into them."""

    def __init__(self, folder):
        self.msi = os.path.join(folder, "motvela.msi")
        self.setup = os.path.join(folder, "motvela-setup.exe")
        self.program = os.path.join(folder, "installer", "motvela.exe")
        properties = msi_table(self.msi, "Property")
        self.product_code = properties["ProductCode"][0]
        self.version = properties["ProductVersion"][0]


def msi_table(msi, table):
    """A table of the package as msiinfo exports it: the rows by their first column."""
    exported = subprocess.run(["msiinfo", "export", msi, table], check=True,
                              stdout=subprocess.PIPE).stdout.decode("utf-8")
    rows = [line.split("\t") for line in exported.split("\r\n")[3:] if line]
    return {row[0]: row[1:] for row in rows}


class Machine:
    """The Wine prefix seen as the Windows machine the installers run on."""

    def __init__(self, probe, log_dir):
        self.drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
        self.probe = probe
        self.log_dir = log_dir
        self.msiexec_runs = 0
        self.use_folder(PROGRAM_FOLDER)
        self.settings = os.path.join(self.drive_c, SETTINGS)
        self.options_ini = os.path.join(self.settings, "options.ini")

    def use_folder(self, folder):
        """Where the program is expected: a folder as Windows names it."""
        self.folder = folder
        self.installed = os.path.join(self.drive_c, folder[3:].replace("\\", "/"))

    def wine(self, *arguments):
        with open(os.path.join(self.log_dir, "wine.log"), "ab") as log:
            log.write(f"--- wine {' '.join(arguments)}\n".encode())
            log.flush()
            return subprocess.run(["wine", *arguments], stdin=subprocess.DEVNULL, stdout=log,
                                  stderr=subprocess.STDOUT).returncode

    def msiexec(self, action, msi, *properties):
        self.msiexec_runs += 1
        log = os.path.join(self.log_dir, f"msiexec-{self.msiexec_runs:03}.log")
        return self.wine("msiexec", action, windows_path(msi), *properties, "/qn", "/l*v",
                         windows_path(log))

    def setup(self, installers, *switches):
        return self.wine(installers.setup, "/S", *switches)

    def uninstall_setup(self):
        code = self.wine(os.path.join(self.installed, "uninstall.exe"), "/S")
        # The uninstaller runs on from a copy of itself in the temporary folder and returns; the
        # entry in Apps and Features is the last thing it takes.
        deadline = time.monotonic() + 30
        while ((os.path.exists(self.installed) or "Motvela" in self.our_entries()) and
               time.monotonic() < deadline):
            time.sleep(0.2)
        return code

    def uninstall_entries(self):
        """Every entry of Apps and Features, by key name: its values of type REG_SZ."""
        exported = os.path.join(self.log_dir, "uninstall.reg")
        code = self.wine("reg", "export", UNINSTALL, windows_path(exported), "/y")
        assert code == 0, f"reg export {UNINSTALL} ended with {code}"
        with open(exported, encoding="utf-16") as file:
            text = file.read()
        entries, values = {}, None
        for line in text.splitlines():
            key = re.fullmatch(r"\[HKEY_LOCAL_MACHINE\\.*\\Uninstall\\(.+)\]", line)
            if key:
                values = entries.setdefault(key.group(1), {})
            value = re.fullmatch(r'"(.+?)"="((?:[^"\\]|\\.)*)"', line)
            if value and values is not None:
                values[value.group(1)] = re.sub(r"\\(.)", r"\1", value.group(2))
        return entries

    def our_entries(self):
        return {key: values for key, values in self.uninstall_entries().items()
                if values.get("DisplayName") == NAME}

    def shortcuts(self):
        """Our Start-menu shortcuts, for all users and for any one user."""
        return (glob.glob(os.path.join(self.drive_c, "ProgramData", SHORTCUT)) +
                glob.glob(os.path.join(self.drive_c, "users", "*", "AppData", "Roaming",
                                       SHORTCUT)))

    def shortcut_target(self, shortcut):
        windows = "C:\\" + os.path.relpath(shortcut, self.drive_c).replace("/", "\\")
        answer = subprocess.run(["wine", self.probe], input=f"shortcut {windows}\n".encode(),
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
        target = re.search(rb'"target":"(.*)"', answer.stdout)
        return target and target.group(1).decode().replace("\\\\", "\\")

    def settings_mode(self):
        return os.stat(self.settings).st_mode & 0o777

    def plant_options_ini(self):
        with open(self.options_ini, "wb") as file:
            file.write(OPTIONS_INI)

    def expect_options_ini_kept(self, when):
        with open(self.options_ini, "rb") as file:
            expect(f"options.ini {when}, byte for byte", file.read(), OPTIONS_INI)

    def forget_settings(self):
        if os.path.exists(self.options_ini):
            os.remove(self.options_ini)
        if os.path.isdir(self.settings):
            os.rmdir(self.settings)

    def expect_installed(self, installers, by):
        """The program, its shortcut, its settings folder and one entry in Apps and Features."""
        with open(os.path.join(self.installed, "motvela.exe"), "rb") as file, \
                open(installers.program, "rb") as staged:
            assert file.read() == staged.read(), "the installed motvela.exe is not the staged one"
        shortcuts = self.shortcuts()
        assert len(shortcuts) == 1, f"expected one Start-menu shortcut, found {shortcuts}"
        print(f"  shortcut: {os.path.relpath(shortcuts[0], self.drive_c)}")
        expect("its target", self.shortcut_target(shortcuts[0]), self.folder + r"\motvela.exe")
        assert os.path.isdir(self.settings), f"no settings folder {self.settings}"
        entries = self.our_entries()
        key = installers.product_code if by == "msi" else "Motvela"
        expect("entries in Apps and Features", list(entries), [key])
        expect("its version", entries[key].get("DisplayVersion"), installers.version)
        expect("its publisher", entries[key].get("Publisher"), "Velmor")
        if by == "setup":
            expect("its quiet uninstall command", entries[key].get("QuietUninstallString"),
                   f'"{self.folder}\\uninstall.exe" /S')

    def expect_removed(self):
        assert not os.path.exists(self.installed), f"{self.installed} is still there"
        expect("Start-menu shortcuts", self.shortcuts(), [])
        expect("entries in Apps and Features", list(self.our_entries()), [])


# The scenarios. Each starts and ends with nothing of ours installed.


def msi_tables(machine, builds):
    """What Wine does not show, read from the package: Wine's msiexec applies no access list and
    puts an all-users shortcut into the user's Start menu."""
    current, older = builds.current, builds.older
    properties = msi_table(current.msi, "Property")
    expect("ALLUSERS", properties["ALLUSERS"], ["1"])
    expect("ProductName", properties["ProductName"], [NAME])
    expect("UpgradeCode of the older package", msi_table(older.msi, "Property")["UpgradeCode"],
           properties["UpgradeCode"])
    assert older.product_code != current.product_code, "two versions share a product code"
    expect("the shortcut's folder, name and target",
           [msi_table(current.msi, "Shortcut")["StartMenuShortcut"][i] for i in (0, 1, 3)],
           ["ProgramMenuFolder", f"MOTVELA|{NAME}", "[#motvela.exe]"])
    directories = msi_table(current.msi, "Directory")
    expect("the program's folder", directories["INSTALLDIR"][:2],
           ["ProgramFiles64Folder", "Motvela"])
    expect("the settings folder", directories["SETTINGSDIR"][:2],
           ["CommonAppDataFolder", "Motvela"])
    # msidbComponentAttributes64bit
    components = msi_table(current.msi, "Component")
    expect("components not 64-bit", [c for c, row in components.items() if not
                                     int(row[2]) & 256], [])
    expect("folders made", msi_table(current.msi, "CreateFolder"), {"SETTINGSDIR":
                                                                   ["SettingsFolder"]})
    locks = msi_table(current.msi, "MsiLockPermissionsEx")
    expect("locked objects", [row[:2] for row in locks.values()], [["SETTINGSDIR", "CreateFolder"]])
    sddl = next(iter(locks.values()))[2]
    aces = dict((ace.split(";")[5], ace.split(";")) for ace in re.findall(r"\(([^)]*)\)", sddl))
    users = aces.get("BU")
    assert users and users[0] == "A" and "OI" in users[1] and "CI" in users[1], \
        f"no inherited allow entry for Users in {sddl}"
    assert int(users[2], 16) & MODIFY == MODIFY, f"Users cannot modify: {sddl}"
    print(f"  settings folder access: {sddl}")
    tables = subprocess.run(["msiinfo", "tables", current.msi], check=True,
                            stdout=subprocess.PIPE).stdout.decode().split()
    assert "LockPermissions" not in tables, "a LockPermissions table beside MsiLockPermissionsEx"
    conditions = msi_table(current.msi, "LaunchCondition")
    expect("launch conditions without their message",
           [c for c, row in conditions.items() if not re.search("[а-я]", row[0])], [])


def msi_upgrade(machine, builds):
    current, older = builds.current, builds.older
    machine.forget_settings()
    expect("install of the older package", machine.msiexec("/i", older.msi), 0)
    machine.expect_installed(older, "msi")
    machine.plant_options_ini()

    expect("upgrade to this version", machine.msiexec("/i", current.msi), 0)
    machine.expect_installed(current, "msi")
    machine.expect_options_ini_kept("after the upgrade")

    expect_one_of("the older package over it", machine.msiexec("/i", older.msi), INSTALL_FAILURE)
    machine.expect_installed(current, "msi")

    expect("removal", machine.msiexec("/x", current.msi), 0)
    machine.expect_removed()
    machine.expect_options_ini_kept("after the removal")


def setup_upgrade(machine, builds):
    current, older = builds.current, builds.older
    machine.forget_settings()
    expect("install of the older setup program", machine.setup(older), 0)
    machine.expect_installed(older, "setup")
    machine.plant_options_ini()
    # Wine keeps a folder's access list as its Unix mode: the entry for Users is the group's bits.
    rights = machine.settings_mode()
    assert rights & 0o070 == 0o070, f"the settings folder grants Users no modify: {rights:o}"

    expect("upgrade to this version", machine.setup(current), 0)
    machine.expect_installed(current, "setup")
    machine.expect_options_ini_kept("after the upgrade")
    expect("the settings folder's rights after the upgrade", f"{machine.settings_mode():o}",
           f"{rights:o}")

    expect("removal", machine.uninstall_setup(), 0)
    machine.expect_removed()
    machine.expect_options_ini_kept("after the removal")


def another_folder(machine, builds):
    """Installed into another folder, the program is upgraded there without the folder being
    named again, and removed from there."""
    current, older = builds.current, builds.older
    machine.forget_settings()
    machine.use_folder(OTHER_FOLDER)
    try:
        expect(f"install of the older package into {OTHER_FOLDER}",
               machine.msiexec("/i", older.msi, f"INSTALLDIR={OTHER_FOLDER}\\"), 0)
        machine.expect_installed(older, "msi")
        expect("upgrade to this version", machine.msiexec("/i", current.msi), 0)
        machine.expect_installed(current, "msi")
        expect("removal", machine.msiexec("/x", current.msi), 0)
        machine.expect_removed()

        expect(f"install of the older setup program into {OTHER_FOLDER}",
               machine.setup(older, f"/D={OTHER_FOLDER}"), 0)
        machine.expect_installed(older, "setup")
        expect("upgrade to this version", machine.setup(current), 0)
        machine.expect_installed(current, "setup")
        expect("removal", machine.uninstall_setup(), 0)
        machine.expect_removed()
    finally:
        machine.use_folder(PROGRAM_FOLDER)
    assert not os.path.exists(machine.installed), f"something was put into {machine.installed}"


def msi_below_windows_7_sp1(machine, builds):
    """The package stops on a Windows older than 7 SP1. Wine's "win7" is SP1 and it has no 7
    without it: Vista stands in, which Windows itself would already keep from a package of
    Windows Installer 5.0."""
    version = r"HKCU\Software\Wine"
    expect("Wine made Vista", machine.wine("reg", "add", version, "/v", "Version", "/d", "vista",
                                           "/f"), 0)
    try:
        expect_one_of("install on Vista", machine.msiexec("/i", builds.current.msi),
                      INSTALL_FAILURE)
    finally:
        expect("Wine back to its own version",
               machine.wine("reg", "delete", version, "/v", "Version", "/f"), 0)
    machine.expect_removed()


def each_refuses_the_other(machine, builds):
    current = builds.current
    machine.forget_settings()
    expect("install of the package", machine.msiexec("/i", current.msi), 0)
    expect("the setup program over it", machine.setup(current), SETUP_REFUSED)
    assert not os.path.exists(os.path.join(machine.installed, "uninstall.exe")), \
        "the refused setup program left its uninstaller"
    machine.expect_installed(current, "msi")
    expect("removal of the package", machine.msiexec("/x", current.msi), 0)
    machine.expect_removed()

    expect("install of the setup program", machine.setup(current), 0)
    expect_one_of("the package over it", machine.msiexec("/i", current.msi), INSTALL_FAILURE)
    machine.expect_installed(current, "setup")
    expect("removal of the setup program's install", machine.uninstall_setup(), 0)
    machine.expect_removed()


def signatures(machine, builds):
    """Each signed file carries a signature that verifies against the throwaway certificate;
    without a certificate nothing is signed."""
    current, signed = builds.current, builds.signed

    def verified(path):
        result = subprocess.run(["osslsigncode", "verify", "-CAfile", builds.certificate, "-in", path],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return result.returncode == 0 and b"Signature verification: ok" in result.stdout

    def signature_found(path):
        result = subprocess.run(["osslsigncode", "extract-signature", "-in", path, "-out",
                                 os.path.join(machine.log_dir, "signature.der")],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return result.returncode == 0

    for path in (signed.program, signed.setup, signed.msi):
        expect(f"signature of {os.path.relpath(path, os.path.dirname(signed.msi))}",
               verified(path), True)
    for path in (current.program, current.setup, current.msi):
        expect(f"signature of the unsigned build's {os.path.basename(path)}",
               signature_found(path), False)

    # The uninstaller exists only once the setup program has written it.
    machine.forget_settings()
    expect("install of the signed setup program", machine.setup(signed), 0)
    machine.expect_installed(signed, "setup")
    expect("signature of the written uninstall.exe",
           verified(os.path.join(machine.installed, "uninstall.exe")), True)
    expect("removal", machine.uninstall_setup(), 0)
    machine.expect_removed()
    expect("install of the signed package", machine.msiexec("/i", signed.msi), 0)
    machine.expect_installed(signed, "msi")
    expect("removal", machine.msiexec("/x", signed.msi), 0)
    machine.expect_removed()


SCENARIOS = {
    "msi_tables": msi_tables,
    "msi_upgrade": msi_upgrade,
    "setup_upgrade": setup_upgrade,
    "another_folder": another_folder,
    "each_refuses_the_other": each_refuses_the_other,
    "signatures": signatures,
    # Last: it changes the Windows version Wine reports, which a failure could leave so.
    "msi_below_windows_7_sp1": msi_below_windows_7_sp1,
}


def main():
    needed = {f"--{folder}": f"the {folder} build's installers"
              for folder in ("current", "older", "signed")}
    needed["--certificate"] = "the signed build's certificate, PEM"
    needed["--probe"] = "window_probe.exe"
    arguments = scenario_arguments(__doc__, SCENARIOS, needed)

    builds = Builds(Installers(arguments.current), Installers(arguments.older),
                    Installers(arguments.signed), arguments.certificate)
    failed = []
    with tempfile.TemporaryDirectory(prefix="motvela-installers-") as log_dir:
        machine = Machine(arguments.probe, log_dir)
        for name in arguments.scenarios:
            print(f"{name}:")
            started = time.monotonic()
            try:
                SCENARIOS[name](machine, builds)
            except Exception:
                traceback.print_exc()
                for log in sorted(glob.glob(os.path.join(log_dir, "msiexec-*.log")))[-1:]:
                    with open(log, encoding="cp1251", errors="replace") as file:
                        print(f"--- last msiexec log ---\n{file.read()[-6000:]}")
                with open(os.path.join(log_dir, "wine.log"), errors="replace") as file:
                    print(f"--- Wine's output ---\n{file.read()[-3000:]}")
                # The scenarios share the one machine, left as the failure left it.
                failed.append(name)
                break
            print(f"{name}: passed ({time.monotonic() - started:.1f} s)")
    return report(failed, len(arguments.scenarios))


if __name__ == "__main__":
    sys.exit(main())
