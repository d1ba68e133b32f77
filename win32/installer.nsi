; SPDX-License-Identifier: MIT
; The installer, kuvela-setup.exe: installs Kuvela for the current user
; alone, without administrator rights, and adds a Start menu entry for each
; bundled set of problems that starts the game in that set's own folder.
;
;   makensis -DSTAGE=<folder with the files> -DASSETS=<assets>
;            -DSET_LIST=<bundled_sets.nsh> -DICON=<icon.ico>
;            -DOUTFILE=<setup.exe> installer.nsi
;
; SET_LIST is the list of the sets the build writes from their table,
; assets/bundled-sets.tsv (cmake/BundledSets.cmake).
; Program folder: %LOCALAPPDATA%\Programs\Kuvela (kuvela.exe, kuvela-tool.exe,
;   the help, the licence, the sound, and the default set: its collection,
;   first progress file and list of editions, bundled-collections.sha256);
;   every other set in sets\NAME inside it, with its own three files.
; Data folder: %APPDATA%\Kuvela, the default set's working folder, as it has
;   always been; every other set plays in %APPDATA%\Kuvela\NAME. Each set's
;   collection, first progress file and the sound are copied into its folder
;   only when missing, so a reinstall never overwrites the user's progress.
;   The uninstaller leaves the data folder, every set's with it, as it is
;   unless the user ticks its option to delete it; a silent uninstall always
;   keeps it. The game brings a set's folder up to date at each start from
;   that set's own bundle: an earlier edition of the set (its
;   bundled-collections.sha256 lists them) is replaced by the installed one,
;   its solved marks carried over.
; Start menu: Kuvela\Kuvela.lnk for the default set, the entry the
;   installer has always made, and "Kuvela TITLE" for every other set, the
;   title in the installer's language.
;
; The pages speak English or Japanese, whichever the system's language is;
; any other system gets English, which its users are likelier to read than
; Japanese. The uninstaller follows the system's language of the day it
; runs.

!ifndef STAGE
  !error "STAGE must name the folder that holds the files to install"
!endif
!ifndef ASSETS
  !error "ASSETS must name the folder that holds the other sets' folders and the pictures (assets)"
!endif
!ifndef SET_LIST
  !error "SET_LIST must name the list of the sets (bundled_sets.nsh)"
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
; The header's and the side's pictures are drawn at twice the size Modern UI
; lays them out at, and fitted to the page's own size, keeping their shape:
; sharp at 200 %, drawn down below it.
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${ASSETS}\pictures\installer_header.bmp"
!define MUI_HEADERIMAGE_BITMAP_STRETCH AspectFitHeight
!define MUI_WELCOMEFINISHPAGE_BITMAP "${ASSETS}\pictures\installer_side.bmp"
!define MUI_WELCOMEFINISHPAGE_BITMAP_STRETCH AspectFitHeight
; The buttons made wide enough for their Japanese captions.
!define MUI_CUSTOMFUNCTION_GUIINIT FitButtons
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.FitButtons
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

; Whether the uninstaller also deletes the data folder: BST_CHECKED only
; when the user ticked its box.
Var DeleteData
Var DeleteDataBox

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The last page offers to start the game at once, as the default set's Start
; menu entry starts it. A silent install shows no page and starts nothing.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartGame)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame
!insertmacro MUI_PAGE_FINISH
UninstPage custom un.DataPageShow un.DataPageLeave
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; NSIS starts in the language of the system's user interface when it has
; it, else in the first one here.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString StartGame ${LANG_ENGLISH} "&Start Kuvela"
LangString StartGame ${LANG_JAPANESE} "Kuvela を始める(&S)"
LangString DataTitle ${LANG_ENGLISH} "Your progress"
LangString DataTitle ${LANG_JAPANESE} "記録と設定"
LangString DataSubtitle ${LANG_ENGLISH} "Keep or delete what you did with $(^NameDA)."
LangString DataSubtitle ${LANG_JAPANESE} "$(^NameDA) で解いた記録を残すか削除するかを選んでください。"
LangString DataText ${LANG_ENGLISH} "The data folder $APPDATA\${APP} holds the record of the problems you solved in every set and your settings. It stays for a later install unless you delete it here."
LangString DataText ${LANG_JAPANESE} "データフォルダ $APPDATA\${APP} には、すべての問題集で解いた問題の記録と設定があります。ここで削除しない限り、次のインストールのために残ります。"

; ForEachOtherSet MACRO: the sets besides the default one.
!include /CHARSET=UTF8 "${SET_LIST}"

; A set's Start menu entry in the pages' language.
!macro EntryName NAME BUNDLE PLAY JA EN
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

; A set besides the default one: its bundle in the program folder's BUNDLE,
; its folder PLAY of the data folder seeded where files are missing (the
; sound is the program's), and its Start menu entry, whose working folder is
; the set's folder. An entry of the other language, from an install on a
; system of that language, is taken away first.
!macro InstallSet NAME BUNDLE PLAY JA EN
  SetOutPath "$INSTDIR\${BUNDLE}"
  File "${ASSETS}\${BUNDLE}\kuvela31.PZL"
  File "${ASSETS}\${BUNDLE}\kuvela31.DAT"
  File "${ASSETS}\${BUNDLE}\bundled-collections.sha256"
  CreateDirectory "$APPDATA\${APP}\${PLAY}"
  !insertmacro SeedFrom "${BUNDLE}\kuvela31.PZL" "${PLAY}\kuvela31.PZL"
  !insertmacro SeedFrom "${BUNDLE}\kuvela31.DAT" "${PLAY}\kuvela31.DAT"
  !insertmacro SeedFrom "kuvela31.wav" "${PLAY}\kuvela31.wav"
  SetOutPath "$APPDATA\${APP}\${PLAY}"
  Delete "$SMPROGRAMS\${APP}\Kuvela ${JA}.lnk"
  Delete "$SMPROGRAMS\${APP}\Kuvela ${EN}.lnk"
  CreateShortcut "$SMPROGRAMS\${APP}\$(Entry_${NAME}).lnk" "$INSTDIR\kuvela.exe" "" \
      "$INSTDIR\kuvela.exe" 0
!macroend

; A set's bundle and its entries, of either language, taken away.
!macro UninstallSet NAME BUNDLE PLAY JA EN
  Delete "$INSTDIR\${BUNDLE}\kuvela31.PZL"
  Delete "$INSTDIR\${BUNDLE}\kuvela31.DAT"
  Delete "$INSTDIR\${BUNDLE}\bundled-collections.sha256"
  RMDir "$INSTDIR\${BUNDLE}"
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

; Modern UI's buttons are 50 dialog units wide, room for "Next >" and
; "Install", but not for "インストール(&I)" or "アンインストール(&U)", which
; were cut at both ends. Under Japanese each of the three is made 76 units
; wide (the dialog's units, so at any font and scale), Cancel keeping its
; right edge and the gaps between them kept.
!define JAPANESE_BUTTON_UNITS 76
!macro FitButtonsBody
  ${If} $LANGUAGE == ${LANG_JAPANESE}
    System::Call '*(i 0, i 0, i ${JAPANESE_BUTTON_UNITS}, i 0) p.r0'
    System::Call 'user32::MapDialogRect(p $HWNDPARENT, p r0)'
    System::Call '*$0(i, i, i .r1, i)'
    ; $1: the width. From the right: Cancel (2), Next (1), Back (3); $2
    ; the right edge of the next button to the left.
    StrCpy $2 ""
    StrCpy $3 ""
    !insertmacro FitButton 2
    !insertmacro FitButton 1
    !insertmacro FitButton 3
    System::Free $0
  ${EndIf}
!macroend
; One button: $0 a RECT's memory, $1 the width, $2 the right edge it takes
; (empty: its own), $3 the left edge of the one placed before it.
!macro FitButton ID
  GetDlgItem $4 $HWNDPARENT ${ID}
  System::Call 'user32::GetWindowRect(p r4, p r0)'
  System::Call 'user32::MapWindowPoints(p 0, p $HWNDPARENT, p r0, i 2)'
  System::Call '*$0(i .r5, i .r6, i .r7, i .r8)'
  ${If} $2 == ""
    StrCpy $2 $7
  ${EndIf}
  ; The gap to the one before, as it was.
  ${If} $3 != ""
    IntOp $9 $3 - $7
  ${Else}
    StrCpy $9 0
  ${EndIf}
  IntOp $2 $2 - $9
  IntOp $5 $2 - $1
  IntOp $8 $8 - $6
  System::Call 'user32::SetWindowPos(p r4, p 0, i r5, i r6, i r1, i r8, i 0x14)'
  ; $3: this one's old left edge; $2: the next one's right edge.
  System::Call '*$0(i .r3, i, i, i)'
  StrCpy $2 $5
!macroend

Function FitButtons
  !insertmacro FitButtonsBody
FunctionEnd

Function un.FitButtons
  !insertmacro FitButtonsBody
FunctionEnd

; The game in the default set's folder, as its Start menu entry starts it.
Function StartGame
  SetOutPath "$APPDATA\${APP}"
  Exec '"$INSTDIR\kuvela.exe"'
FunctionEnd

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
    ; Each set's window has a title of its own ("KuvelaVer3.1 中級"), all
    ; beginning with the program's; other programs name windows TForm1 too.
    StrCpy $0 0
    ${Do}
      FindWindow $0 "TForm1" "" 0 $0
      ${IfThen} $0 = 0 ${|} ${Break} ${|}
      System::Call 'user32::GetWindowTextW(p r0, w .r3, i 64)'
      StrCpy $4 $3 13
      ${If} $3 S== "KuvelaVer3.1"
      ${OrIf} $4 S== "KuvelaVer3.1 "
        ${Break}
      ${EndIf}
    ${Loop}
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
