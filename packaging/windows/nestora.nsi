; SPDX-License-Identifier: MIT
; Nestora's installer for Windows, per user (no administrator rights):
; nestora.exe in %LOCALAPPDATA%\Programs\Nestora, a Start-menu entry, an
; uninstaller and its entry in Apps & features (with the size installed), and
; on the last page a box to run Nestora at once. Plan documents (*.nestora)
; open in Nestora for this user: Explorer's open runs "nestora.exe" "FILE",
; which starts Nestora on the plan or hands it to the window that runs. Beside nestora.exe the
; installer leaves nestora.installed, which tells the program that it is
; installed, so that it keeps its plan in %APPDATA%\Nestora\nestora.fig and
; never beside itself; a plan that an older copy kept beside itself moves
; there. The uninstaller removes what the installer put in place (the
; association too, unless another program has taken .nestora since), and
; never a plan, neither the settings nor a plan document.
; Built by scripts/build-windows:
;   makensis -DVERSION=1.0.0 -DEXE=nestora.exe -DICON=program.ico -DOUTFILE=setup.exe nestora.nsi
; nestora.exe is a 64-bit program, and so is its installer.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Nestora"
!define CLASSES "Software\Classes"
!define PLAN_TYPE "Nestora.Plan"

Name "Nestora"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Nestora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Nestora"
VIAddVersionKey "CompanyName" "Tobrel"
VIAddVersionKey "FileDescription" "Nestora installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\nestora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Nestora"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Nestora"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=nestora.exe" "${EXE}"
  FileOpen $0 "$INSTDIR\nestora.installed" w
  FileClose $0
  IfFileExists "$INSTDIR\nestora.fig" 0 plan_kept
  IfFileExists "$APPDATA\Nestora\nestora.fig" plan_kept 0
  CreateDirectory "$APPDATA\Nestora"
  Rename "$INSTDIR\nestora.fig" "$APPDATA\Nestora\nestora.fig"
  plan_kept:
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Nestora.lnk" "$INSTDIR\nestora.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Nestora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tobrel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\nestora.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; Plan documents, for this user.
  WriteRegStr HKCU "${CLASSES}\.nestora" "" "${PLAN_TYPE}"
  WriteRegStr HKCU "${CLASSES}\.nestora" "Content Type" "application/x-nestora-plan"
  WriteRegStr HKCU "${CLASSES}\${PLAN_TYPE}" "" "Nestora plan"
  WriteRegStr HKCU "${CLASSES}\${PLAN_TYPE}\DefaultIcon" "" '"$INSTDIR\nestora.exe",0'
  WriteRegStr HKCU "${CLASSES}\${PLAN_TYPE}\shell\open\command" "" '"$INSTDIR\nestora.exe" "%1"'
  ; Explorer shows the new type's icon without a new logon.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  ; What the folder holds now, in KiB, as the list of installed programs shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Nestora.lnk"
  Delete "$INSTDIR\nestora.exe"
  Delete "$INSTDIR\nestora.installed"
  Delete "$INSTDIR\uninstall.exe"
  ; The folder stays while it holds anything else (a plan an older copy kept).
  RMDir "$INSTDIR"
  ; The folder of per-user programs, when this one made it and nothing else is in it.
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The association, and .nestora itself while it still names this type and
  ; holds nothing of another program's.
  DeleteRegKey HKCU "${CLASSES}\${PLAN_TYPE}"
  ReadRegStr $0 HKCU "${CLASSES}\.nestora" ""
  StrCmp $0 "${PLAN_TYPE}" 0 association_gone
  DeleteRegValue HKCU "${CLASSES}\.nestora" ""
  DeleteRegValue HKCU "${CLASSES}\.nestora" "Content Type"
  DeleteRegKey /ifempty HKCU "${CLASSES}\.nestora"
  association_gone:
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
