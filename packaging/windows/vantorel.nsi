; Setup program of Vantorel for 64-bit Windows: installs Vantorel.exe and quorlin.dll into
; Program Files, adds a Start-menu entry and an uninstaller that Add/Remove Programs lists.
; Defines given by the build: VERSION (a.b.c.d), PROGRAM, LIBRARY (the files to install),
; ICON (the program's .ico), STARTER (start_as_desktop_user.exe), RUNNING_MARK (the named
; mutex Vantorel.exe holds while it runs) and OUTFILE.
;
; Neither the setup nor the uninstaller reports a file as done that it could not replace
; or remove. Exit status: 0 done; 1 cancelled by the user; 2 (silent, /S) nothing changed,
; because Vantorel runs or another program holds one of its files; 3010 (uninstall) done,
; but files another program holds go at the next restart of Windows.
; A 64-bit setup program, like what it installs: Windows itself refuses it on a 32-bit system.
Target amd64-unicode
SetCompressor /SOLID lzma
; The installed files get the time of installation: the setup program keeps no build time,
; so two builds of one commit are the same file.
SetDateSave off
; A file that cannot be written is retried or ends the setup; it is never skipped.
AllowSkipFiles off

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define APP "Vantorel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define STATUS_CANCELLED 1
!define STATUS_UNCHANGED 2
!define STATUS_RESTART_NEEDED 3010  ; ERROR_SUCCESS_REBOOT_REQUIRED, as Windows Installer says it
!define ERROR_ACCESS_DENIED 5
!define SYNCHRONIZE 0x00100000

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "Vantorel ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductName" "${APP}"
VIAddVersionKey /LANG=1041 "FileDescription" "${APP} セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "著作権 (C) 2026 quenlith"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The finish page starts Vantorel as the desktop's user, not with the setup's elevation.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartVantorelAsTheDesktopsUser
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; Asks for the restart when files are left for it.
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "Japanese"

LangString VANTOREL_RUNNING ${LANG_JAPANESE} "Vantorel が実行中です。$\r$\n$\r$\nVantorel を終了してから [再試行] を押してください。[キャンセル] を押すと、何も変更せずに終了します。"
LangString VANTOREL_FILE_HELD ${LANG_JAPANESE} "ファイル「$R0」はほかのプログラムが使用中のため、置き換えられません。$\r$\n$\r$\nそのプログラムを終了してから [再試行] を押してください。[キャンセル] を押すと、何も変更せずに終了します。"

; Ends the setup or the uninstaller before it has changed anything: silently with
; STATUS_UNCHANGED, after the user's cancel with STATUS_CANCELLED.
!macro VANTOREL_END_UNCHANGED
  ${If} ${Silent}
    SetErrorLevel ${STATUS_UNCHANGED}
  ${Else}
    SetErrorLevel ${STATUS_CANCELLED}
  ${EndIf}
  Quit
!macroend

; $R0 = 1 when the mutex exists: opened, or there but not to be opened by the setup (held
; by another user).
!macro VANTOREL_MUTEX_EXISTS name
  System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${name}") p.R1 ?e'
  Pop $R2
  ${If} $R1 P<> 0
    System::Call 'kernel32::CloseHandle(p R1)'
    StrCpy $R0 1
  ${ElseIf} $R2 = ${ERROR_ACCESS_DENIED}
    StrCpy $R0 1
  ${EndIf}
!macroend

!macro VANTOREL_CHECKS un
; $R0 = 1 while Vantorel runs, else 0: the program holds the mutex RUNNING_MARK in its
; session's namespace and in the global one for its whole life.
Function ${un}IsVantorelRunning
  StrCpy $R0 0
  !insertmacro VANTOREL_MUTEX_EXISTS "${RUNNING_MARK}"
  !insertmacro VANTOREL_MUTEX_EXISTS "Global\${RUNNING_MARK}"
FunctionEnd

; Returns once Vantorel is not running. With a window the user is asked to close it and
; retry, or cancels; silently the setup ends at once. Either way nothing has changed.
Function ${un}WaitUntilVantorelIsClosed
  retry:
    Call ${un}IsVantorelRunning
    ${If} $R0 = 1
      ${IfNot} ${Silent}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(VANTOREL_RUNNING)" IDRETRY retry
      ${EndIf}
      !insertmacro VANTOREL_END_UNCHANGED
    ${EndIf}
FunctionEnd
!macroend
!insertmacro VANTOREL_CHECKS ""
!insertmacro VANTOREL_CHECKS "un."

; Returns once the file on the stack can be written, when it exists: another program may
; hold it (with a window the user closes it and retries, or cancels; silently the setup
; ends). Called for every file before any is replaced, so nothing changes half way.
Function WaitUntilReplaceable
  Exch $R0
  Push $R1
  retry:
    ${If} ${FileExists} "$R0"
      ClearErrors
      FileOpen $R1 "$R0" a
      ${If} ${Errors}
        ${IfNot} ${Silent}
          MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(VANTOREL_FILE_HELD)" IDRETRY retry
        ${EndIf}
        !insertmacro VANTOREL_END_UNCHANGED
      ${EndIf}
      FileClose $R1
    ${EndIf}
  Pop $R1
  Pop $R0
FunctionEnd

Function .onInit
  Call WaitUntilVantorelIsClosed
FunctionEnd

Section
  ; Vantorel may have been started while the pages were shown.
  Call WaitUntilVantorelIsClosed
  Push "$INSTDIR\${APP}.exe"
  Call WaitUntilReplaceable
  Push "$INSTDIR\quorlin.dll"
  Call WaitUntilReplaceable
  Push "$INSTDIR\Uninstall.exe"
  Call WaitUntilReplaceable

  SetOutPath "$INSTDIR"
  File "/oname=${APP}.exe" "${PROGRAM}"
  File "/oname=quorlin.dll" "${LIBRARY}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${APP}.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "quenlith"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP}.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The desktop's shell starts it (start_as_desktop_user.exe), so it runs with the rights of
; the user at the desktop, as when started from the Start menu.
Function StartVantorelAsTheDesktopsUser
  InitPluginsDir
  File "/oname=$PLUGINSDIR\start_as_desktop_user.exe" "${STARTER}"
  ExecWait '"$PLUGINSDIR\start_as_desktop_user.exe" "$INSTDIR\${APP}.exe"'
FunctionEnd

Function un.onInit
  Call un.WaitUntilVantorelIsClosed
FunctionEnd

; Removes what the setup installed. The user's settings (HKCU\Software\quenlith) stay, as
; Windows programs leave per-user data behind. A file another program holds is removed at
; the next restart of Windows (the reboot flag: the finish page offers the restart, a
; silent uninstall ends with STATUS_RESTART_NEEDED).
Section "Uninstall"
  Call un.WaitUntilVantorelIsClosed
  SetShellVarContext all
  Delete "$SMPROGRAMS\${APP}.lnk"
  Delete /REBOOTOK "$INSTDIR\${APP}.exe"
  Delete /REBOOTOK "$INSTDIR\quorlin.dll"
  ; Run in place (_?=), the uninstaller cannot delete itself: its caller does.
  Delete "$INSTDIR\Uninstall.exe"
  ${If} ${RebootFlag}
    RMDir /REBOOTOK "$INSTDIR"
  ${Else}
    RMDir "$INSTDIR"
  ${EndIf}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

Function un.onUninstSuccess
  ${If} ${RebootFlag}
    SetErrorLevel ${STATUS_RESTART_NEEDED}
  ${EndIf}
FunctionEnd
