; SPDX-License-Identifier: MIT
; The installer, kuvela-setup.exe: installs Kuvela for the current user
; alone, without administrator rights, and adds a Start menu entry for each
; bundled set of problems that starts the game in that set's own folder.
;
;   makensis -DSTAGE=<folder with the files> -DSETS=<assets/sets> -DICON=<icon.ico>
;            -DOUTFILE=<setup.exe> installer.nsi
;
; Program folder: %LOCALAPPDATA%\Programs\Kuvela (kuvela.exe, kuvela-tool.exe,
;   the help, the licence, the sound, and the first set: its collection,
;   first progress file and list of editions, bundled-collections.sha256);
;   every other set in sets\NAME inside it, with its own three files.
; Data folder: %APPDATA%\Kuvela, the first set's working folder, as it has
;   always been; every other set plays in %APPDATA%\Kuvela\NAME. Each set's
;   collection, first progress file and the sound are copied into its folder
;   only when missing, so a reinstall never overwrites the user's progress.
;   The uninstaller leaves the data folder, every set's with it, as it is
;   unless the user ticks its option to delete it; a silent uninstall always
;   keeps it. The game brings a set's folder up to date at each start from
;   that set's own bundle: an earlier edition of the set (its
;   bundled-collections.sha256 lists them) is replaced by the installed one,
;   its solved marks carried over.
; Start menu: Kuvela\Kuvela.lnk for the first set, the entry the installer
;   has always made, and "Kuvela TITLE" for every other set, the title in
;   the installer's language (files/bundled_sets.hpp has the titles).
;
; The pages speak English or Japanese, whichever the system's language is;
; any other system gets English, which its users are likelier to read than
; Japanese. The uninstaller follows the system's language of the day it
; runs.

!ifndef STAGE
  !error "STAGE must name the folder that holds the files to install"
!endif
!ifndef SETS
  !error "SETS must name the folder that holds the other sets (assets/sets)"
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
; LICENSE's copyright line, as the game's version information has it.
!define COPYRIGHT "Copyright (c) 2026 The Kuvela developers"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"

Name "KuvelaVer3.1"
Caption "KuvelaVer3.1"
OutFile "${OUTFILE}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

; Whether the uninstaller also deletes the data folder: BST_CHECKED only
; when the user ticked its box.
Var DeleteData
Var DeleteDataBox

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
UninstPage custom un.DataPageShow un.DataPageLeave
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; NSIS starts in the language of the system's user interface when it has
; it, else in the first one here.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString DataTitle ${LANG_ENGLISH} "Your progress"
LangString DataTitle ${LANG_JAPANESE} "記録と設定"
LangString DataSubtitle ${LANG_ENGLISH} "Keep or delete what you did with $(^NameDA)."
LangString DataSubtitle ${LANG_JAPANESE} "$(^NameDA) で解いた記録を残すか削除するかを選んでください。"
LangString DataText ${LANG_ENGLISH} "The data folder $APPDATA\${APP} holds the record of the problems you solved in every set and your settings. It stays for a later install unless you delete it here."
LangString DataText ${LANG_JAPANESE} "データフォルダ $APPDATA\${APP} には、すべての問題集で解いた問題の記録と設定があります。ここで削除しない限り、次のインストールのために残ります。"

; The sets after the first, in the order of files/bundled_sets.hpp: each
; with its name (its folder in sets\ and under the data folder) and its
; Japanese and English titles. MACRO is inserted once for each.
!macro ForEachOtherSet MACRO
  !insertmacro ${MACRO} "mid" "中級" "Intermediate"
  !insertmacro ${MACRO} "hard" "上級" "Advanced"
  !insertmacro ${MACRO} "expert" "有段" "Expert"
  !insertmacro ${MACRO} "master" "名人" "Master"
!macroend

; A set's Start menu entry in the pages' language.
!macro EntryName NAME JA EN
  LangString Entry_${NAME} ${LANG_ENGLISH} "Kuvela ${EN}"
  LangString Entry_${NAME} ${LANG_JAPANESE} "Kuvela ${JA}"
!macroend
!insertmacro ForEachOtherSet EntryName
LangString DataBox ${LANG_ENGLISH} "Also delete the data folder $APPDATA\${APP}"
LangString DataBox ${LANG_JAPANESE} "データフォルダ $APPDATA\${APP} も削除する"

VIProductVersion "3.1.0.0"
VIAddVersionKey /LANG=1041 "ProductName" "KuvelaVer3.1"
VIAddVersionKey /LANG=1041 "FileDescription" "Kuvela 3.1 setup"
VIAddVersionKey /LANG=1041 "FileVersion" "3.1.0.0"
VIAddVersionKey /LANG=1041 "ProductVersion" "3.1"
VIAddVersionKey /LANG=1041 "LegalCopyright" "${COPYRIGHT}"

; Copies a seed file of the program folder to the data folder unless the
; user already has one there; both names relative to their folders.
!macro SeedFrom FROM TO
  IfFileExists "$APPDATA\${APP}\${TO}" +2 0
    CopyFiles /SILENT "$INSTDIR\${FROM}" "$APPDATA\${APP}\${TO}"
!macroend
!macro Seed NAME
  !insertmacro SeedFrom "${NAME}" "${NAME}"
!macroend

; A set after the first: its bundle in sets\NAME, its folder seeded where
; files are missing (the sound is the program's), and its Start menu entry,
; whose working folder is the set's folder. An entry of the other language,
; from an install on a system of that language, is taken away first.
!macro InstallSet NAME JA EN
  SetOutPath "$INSTDIR\sets\${NAME}"
  File "${SETS}\${NAME}\kuvela31.PZL"
  File "${SETS}\${NAME}\kuvela31.DAT"
  File "${SETS}\${NAME}\bundled-collections.sha256"
  CreateDirectory "$APPDATA\${APP}\${NAME}"
  !insertmacro SeedFrom "sets\${NAME}\kuvela31.PZL" "${NAME}\kuvela31.PZL"
  !insertmacro SeedFrom "sets\${NAME}\kuvela31.DAT" "${NAME}\kuvela31.DAT"
  !insertmacro SeedFrom "kuvela31.wav" "${NAME}\kuvela31.wav"
  SetOutPath "$APPDATA\${APP}\${NAME}"
  Delete "$SMPROGRAMS\${APP}\Kuvela ${JA}.lnk"
  Delete "$SMPROGRAMS\${APP}\Kuvela ${EN}.lnk"
  CreateShortcut "$SMPROGRAMS\${APP}\$(Entry_${NAME}).lnk" "$INSTDIR\kuvela.exe" "" \
      "$INSTDIR\kuvela.exe" 0
!macroend

; A set's bundle and its entries, of either language, taken away.
!macro UninstallSet NAME JA EN
  Delete "$INSTDIR\sets\${NAME}\kuvela31.PZL"
  Delete "$INSTDIR\sets\${NAME}\kuvela31.DAT"
  Delete "$INSTDIR\sets\${NAME}\bundled-collections.sha256"
  RMDir "$INSTDIR\sets\${NAME}"
  Delete "$SMPROGRAMS\${APP}\Kuvela ${JA}.lnk"
  Delete "$SMPROGRAMS\${APP}\Kuvela ${EN}.lnk"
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
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\bundled-collections.sha256"

  CreateDirectory "$APPDATA\${APP}"
  !insertmacro Seed "kuvela31.PZL"
  !insertmacro Seed "kuvela31.DAT"
  !insertmacro Seed "kuvela31.wav"

  ; A shortcut's working folder is the output path at its creation.
  SetOutPath "$APPDATA\${APP}"
  CreateDirectory "$SMPROGRAMS\${APP}"
  CreateShortcut "$SMPROGRAMS\${APP}\Kuvela.lnk" "$INSTDIR\kuvela.exe" "" "$INSTDIR\kuvela.exe" 0
  !insertmacro ForEachOtherSet InstallSet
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
  ; The help the game itself opens, and the program folder's size in KiB,
  ; the uninstaller included: Apps & features shows both.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\Kuvela31.html"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  ; The language the pages spoke (1033 English, 1041 Japanese), as
  ; Modern UI names it, for whoever helps the user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Installer Language" "$LANGUAGE"
SectionEnd

Function un.onInit
  StrCpy $DeleteData ${BST_UNCHECKED}
FunctionEnd

; The uninstaller's first page: the option, never ticked at first, to
; delete the data folder as well.
Function un.DataPageShow
  !insertmacro MUI_HEADER_TEXT "$(DataTitle)" "$(DataSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 40u "$(DataText)"
  Pop $0
  ${NSD_CreateCheckbox} 0 48u 100% 24u "$(DataBox)"
  Pop $DeleteDataBox
  ; Back from the next page shows the choice made.
  ${NSD_SetState} $DeleteDataBox $DeleteData
  nsDialogs::Show
FunctionEnd

Function un.DataPageLeave
  ${NSD_GetState} $DeleteDataBox $DeleteData
FunctionEnd

LangString GameClosing ${LANG_ENGLISH} "Closing Kuvela, which is running (it saves your progress as it closes)..."
LangString GameClosing ${LANG_JAPANESE} "起動中の Kuvela を終了しています (終了するときに記録を保存します)..."
LangString GameInUse ${LANG_ENGLISH} "Kuvela could not be uninstalled: $INSTDIR\kuvela.exe is in use, and the game did not close. Close Kuvela and run the uninstaller again. Nothing was removed."
LangString GameInUse ${LANG_JAPANESE} "Kuvela をアンインストールできませんでした。$INSTDIR\kuvela.exe が使用中で、ゲームが終了しませんでした。Kuvela を終了してから、もう一度アンインストールしてください。何も削除していません。"

; The game started from the program folder holds kuvela.exe, which cannot
; be deleted while it runs. Its window (class TForm1, the game's title) is
; asked to close as by its close box, which saves the progress, and the
; delete is tried again for up to ten seconds. Sets the error flag when
; kuvela.exe is still there after that.
!define /ifndef WM_CLOSE 0x0010
Function un.DeleteGameProgram
  StrCpy $1 0  ; tries
  StrCpy $2 0  ; the window asked to close
  ${Do}
    Delete "$INSTDIR\kuvela.exe"
    ${IfNot} ${FileExists} "$INSTDIR\kuvela.exe"
      ClearErrors
      Return
    ${EndIf}
    FindWindow $0 "TForm1" "KuvelaVer3.1"
    ${If} $0 <> 0
    ${AndIf} $0 <> $2
      DetailPrint "$(GameClosing)"
      SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
      StrCpy $2 $0
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 > 50
      SetErrors
      Return
    ${EndIf}
    Sleep 200
  ${Loop}
FunctionEnd

; Removes the program and its Start menu entries. The data folder with the
; user's progress stays unless the user asked on the first page; a silent
; uninstall, which shows no page, never deletes it. The game goes first: a
; game that stays running keeps everything installed, and the uninstaller
; says so and ends with status 2 instead of reporting success.
Section "Uninstall"
  SetShellVarContext current
  Call un.DeleteGameProgram
  ${If} ${Errors}
    DetailPrint "$(GameInUse)"
    MessageBox MB_OK|MB_ICONSTOP "$(GameInUse)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  Delete "$INSTDIR\kuvela-tool.exe"
  Delete "$INSTDIR\Kuvela31.html"
  Delete "$INSTDIR\kuvela31.PZL"
  Delete "$INSTDIR\kuvela31.DAT"
  Delete "$INSTDIR\kuvela31.wav"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\bundled-collections.sha256"
  !insertmacro ForEachOtherSet UninstallSet
  RMDir "$INSTDIR\sets"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${APP}\Kuvela.lnk"
  RMDir "$SMPROGRAMS\${APP}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${IfNot} ${Silent}
  ${AndIf} $DeleteData == ${BST_CHECKED}
    RMDir /r "$APPDATA\${APP}"
  ${EndIf}
SectionEnd
