; SPDX-License-Identifier: MIT
; The installer, kuvela-setup.exe: installs Kuvela for the current user
; alone, without administrator rights, and adds a Start menu entry that
; starts the game in the user's own data folder.
;
;   makensis -DSTAGE=<folder with the files> -DICON=<icon.ico> -DOUTFILE=<setup.exe> installer.nsi
;
; Program folder: %LOCALAPPDATA%\Programs\Kuvela (kuvela.exe, kuvela-tool.exe,
;   the help, and the bundled collection, first progress file and sound as
;   the seeds of the data folder).
; Data folder: %APPDATA%\Kuvela, the game's working folder. The seeds are
;   copied there only when missing, so a reinstall never overwrites the
;   user's progress, and the uninstaller leaves the folder as it is. The
;   game brings the folder up to date at each start: an earlier bundled
;   collection (bundled-collections.sha256 lists them) is replaced by the
;   installed one, its solved marks carried over.

!ifndef STAGE
  !error "STAGE must name the folder that holds the files to install"
!endif
!ifndef ICON
  !error "ICON must name the program's icon file"
!endif
!ifndef OUTFILE
  !define OUTFILE "kuvela-setup.exe"
!endif

; A 64-bit Unicode installer: a 32-bit one would not run on a 64-bit-only
; Wine, and Unicode keeps the Japanese texts right on any Windows.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define APP "Kuvela"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kuvela"

Name "KuvelaVer3.1"
Caption "KuvelaVer3.1"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show

LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"

VIProductVersion "3.1.0.0"
VIAddVersionKey /LANG=1041 "ProductName" "KuvelaVer3.1"
VIAddVersionKey /LANG=1041 "FileDescription" "Kuvela 3.1 setup"
VIAddVersionKey /LANG=1041 "FileVersion" "3.1.0.0"
VIAddVersionKey /LANG=1041 "ProductVersion" "3.1"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Kuvela"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Copies a seed file into the data folder unless the user already has one.
!macro Seed NAME
  IfFileExists "$APPDATA\${APP}\${NAME}" +2 0
    CopyFiles /SILENT "$INSTDIR\${NAME}" "$APPDATA\${APP}\${NAME}"
!macroend

Section "Kuvela"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\kuvela.exe"
  File "${STAGE}\kuvela-tool.exe"
  File "${STAGE}\Kuvela31.html"
  File "${STAGE}\kuvela31.PZL"
  File "${STAGE}\kuvela31.DAT"
  File "${STAGE}\kuvela31.wav"
  File "${STAGE}\bundled-collections.sha256"

  CreateDirectory "$APPDATA\${APP}"
  !insertmacro Seed "kuvela31.PZL"
  !insertmacro Seed "kuvela31.DAT"
  !insertmacro Seed "kuvela31.wav"

  ; A shortcut's working folder is the output path at its creation.
  SetOutPath "$APPDATA\${APP}"
  CreateDirectory "$SMPROGRAMS\${APP}"
  CreateShortcut "$SMPROGRAMS\${APP}\Kuvela.lnk" "$INSTDIR\kuvela.exe" "" "$INSTDIR\kuvela.exe" 0
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "KuvelaVer3.1"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "3.1"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Kuvela"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kuvela.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes the program and its Start menu entry. The data folder with the
; user's progress stays.
Section "Uninstall"
  SetShellVarContext current
  Delete "$INSTDIR\kuvela.exe"
  Delete "$INSTDIR\kuvela-tool.exe"
  Delete "$INSTDIR\Kuvela31.html"
  Delete "$INSTDIR\kuvela31.PZL"
  Delete "$INSTDIR\kuvela31.DAT"
  Delete "$INSTDIR\kuvela31.wav"
  Delete "$INSTDIR\bundled-collections.sha256"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${APP}\Kuvela.lnk"
  RMDir "$SMPROGRAMS\${APP}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
