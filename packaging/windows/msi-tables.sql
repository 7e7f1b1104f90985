# What wixl 0.101 cannot write into motvela.msi, applied by build-msi after it has set the code
# page to 1251: one query a line for msibuild, '#' lines and blank lines left out.

# The Russian texts in place of motvela.wxs's placeholders.
UPDATE `Property` SET `Value` = 'Мотвела' WHERE `Property` = 'ProductName'
UPDATE `Shortcut` SET `Name` = 'MOTVELA|Мотвела' WHERE `Shortcut` = 'StartMenuShortcut'
UPDATE `LaunchCondition` SET `Description` = 'Уже установлена более новая версия программы Мотвела. Чтобы установить эту версию, сначала удалите установленную в «Приложениях и возможностях».' WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'
UPDATE `LaunchCondition` SET `Description` = 'Мотвела уже установлена программой установки motvela-setup.exe. Обновите её новой программой установки motvela-setup.exe или сначала удалите её в «Приложениях и возможностях».' WHERE `Condition` = 'Installed OR NOT SETUPEXEINSTALLED'
UPDATE `LaunchCondition` SET `Description` = 'Для программы Мотвела нужна Windows 7 с пакетом обновления 1 (SP1) или более новая Windows.' WHERE `Condition` = 'Installed OR VersionNT > 601 OR (VersionNT = 601 AND ServicePackLevel >= 1)'

# The settings folder's access list: full control for SYSTEM and the Administrators, modify
# (FILE_GENERIC_READ|WRITE|EXECUTE|DELETE) for Users, all inherited by the files made inside, so
# every user's close can replace options.ini with a file of his own; what the folder inherits
# from ProgramData stays. No LockPermissions table beside it: Windows Installer refuses a
# package with both.
CREATE TABLE `MsiLockPermissionsEx` (`MsiLockPermissionsEx` CHAR(72) NOT NULL, `LockObject` CHAR(72) NOT NULL, `Table` CHAR(32) NOT NULL, `SDDL` LONGCHAR NOT NULL, `Condition` CHAR(255) PRIMARY KEY `MsiLockPermissionsEx`)
INSERT INTO `MsiLockPermissionsEx` (`MsiLockPermissionsEx`, `LockObject`, `Table`, `SDDL`) VALUES ('SettingsFolderAccess', 'SETTINGSDIR', 'CreateFolder', 'D:AI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1301bf;;;BU)')
