; The Windows installer: a per-machine install of the one static program under Program Files, its
; Start-menu shortcut, the machine-wide settings folder every user may write, and an uninstaller
; listed in Add/Remove Programs. Built by packaging/windows/build-installer, which passes
;   PROGRAM  the stripped motvela.exe     VERSION  the version, three numbers
;   ICON     the program's .ico           OUTFILE  where motvela-setup.exe goes
;   MSI_UPGRADE_CODE  the upgrade code of motvela.msi (motvela.wxs)
;   SIGN     where signing is asked for: the command that signs a file in place
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Motvela"
; ASCII names on disk, so no code page of a tool or a file system can garble them.
!define SETTINGS_FOLDER "$APPDATA\Motvela"
!define SHORTCUT "$SMPROGRAMS\Мотвела.lnk"
; Modify (FILE_GENERIC_READ|WRITE|EXECUTE|DELETE) for Users (S-1-5-32-545), inherited by the files
; and folders made inside: every user's close replaces options.ini with a file of his own.
!define SETTINGS_ACCESS "D:(A;OICI;0x1301bf;;;S-1-5-32-545)"
!define PACKAGE_INSTALLED "Мотвела уже установлена из пакета Windows Installer (motvela.msi). Обновите её новым пакетом motvela.msi или сначала удалите её в «Приложениях и возможностях»."

!ifdef SIGN
    ; The uninstaller is made here and written out as it is at install time: signed now.
    !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

Name "Мотвела"
Caption "Мотвела ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Motvela"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Velmor"

!include "MUI2.nsh"
!include "WinVer.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "Мотвела"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "Velmor"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка программы Мотвела"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "Velmor"

; The program needs Windows 7 with Service Pack 1 or later; older systems refuse to load it.
Function .onInit
    SetShellVarContext all
    ${IfNot} ${AtLeastWin7}
        Goto tooOld
    ${ElseIf} ${AtMostWin7}
    ${AndIfNot} ${AtLeastServicePack} 1
        Goto tooOld
    ${EndIf}
    Call RefuseWherePackageInstalled
    Return
tooOld:
    MessageBox MB_OK|MB_ICONSTOP "Мотвела работает в Windows 7 с пакетом обновления 1 (SP1) и в более новых версиях Windows. Установка прервана." /SD IDOK
    ; ERROR_OLD_WIN_VERSION
    SetErrorLevel 1150
    Abort
FunctionEnd

; This installer and motvela.msi do not install over each other: where Windows Installer knows a
; product of the package's upgrade code (any version of it), this one stops and says why.
Function RefuseWherePackageInstalled
    System::Call 'msi::MsiEnumRelatedProductsW(w "{${MSI_UPGRADE_CODE}}", i 0, i 0, w .r0) i .r1'
    StrCmp $1 0 0 done
    MessageBox MB_ICONSTOP "${PACKAGE_INSTALLED}" /SD IDOK
    SetErrorLevel 2
    Quit
done:
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

; The folder's own access list gets one explicit entry; what it inherits from ProgramData stays.
; Done through the security API itself: icacls and cacls are no-ops under Wine, and the API call
; behaves the same on Windows.
Function GrantUsersModify
    System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w "${SETTINGS_ACCESS}", i 1, *p .r0, p 0) i .r1'
    StrCmp $1 0 failed
    System::Call 'advapi32::GetSecurityDescriptorDacl(p r0, *i .r2, *p .r3, *i .r4) i .r1'
    StrCmp $1 0 release
    ; SE_FILE_OBJECT, DACL_SECURITY_INFORMATION
    System::Call 'advapi32::SetNamedSecurityInfoW(w "${SETTINGS_FOLDER}", i 1, i 4, p 0, p 0, p r3, p 0) i .r1'
release:
    System::Call 'kernel32::LocalFree(p r0)'
    StrCmp $1 0 done
failed:
    DetailPrint "Нет доступа для пользователей к ${SETTINGS_FOLDER}"
    SetErrorLevel 2
    Abort
done:
FunctionEnd

Section "Мотвела"
    SetOutPath "$INSTDIR"
    File "/oname=motvela.exe" "${PROGRAM}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\motvela.exe" "" "$INSTDIR\motvela.exe" 0

    CreateDirectory "${SETTINGS_FOLDER}"
    Call GrantUsersModify

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Мотвела"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Velmor"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\motvela.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The settings folder holds every user's last entries, not the program: it stays, as the entries
; of a machine outlive a reinstall. RMDir without /r takes it only while nothing was ever saved.
Section "Uninstall"
    Delete "${SHORTCUT}"
    Delete "$INSTDIR\motvela.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "${SETTINGS_FOLDER}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
