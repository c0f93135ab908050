; The Windows installer. It installs whatever scripts/windows.sh staged in one
; folder, so a new file for the program needs no change here: the script
; lists the staged files into FILES and UNFILES, and makensis is called as
;   makensis -DSTAGE=DIR -DVERSION=X.Y -DOUTFILE=OUT.exe -DFILES=install.nsh
;            -DUNFILES=uninstall.nsh quobrint.nsi
; The stage holds quobrint.exe, LICENSE.txt (CRLF) and quobrint.ico at least.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!ifndef STAGE | VERSION | OUTFILE | FILES | UNFILES
  !error "STAGE, VERSION, OUTFILE, FILES and UNFILES must be defined (see the top of this file)"
!endif

!define APP Quobrint
!define PUBLISHER "The Quobrint developers"
!define PROGID Quobrint.Design
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "Software\${APP}" "InstallDir"
RequestExecutionLevel admin
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 ProductName "${APP}"
VIAddVersionKey /LANG=0 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=0 LegalCopyright "Copyright (c) 2027 ${PUBLISHER}, MIT License"
VIAddVersionKey /LANG=0 FileDescription "${APP} Setup"
VIAddVersionKey /LANG=0 FileVersion "${VERSION}"

!include MUI2.nsh
!define MUI_ICON "${STAGE}\quobrint.ico"
!define MUI_UNICON "${STAGE}\quobrint.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quobrint.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The program speaks Japanese, so the installer does too where Windows does;
; elsewhere it falls back to English.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "${APP}" SecMain
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "Software\${APP}" "InstallDir" "$INSTDIR"

  ; .qrw design files: their icon, and a double-click opens them in the program.
  WriteRegStr HKLM "Software\Classes\.qrw" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\.qrw" "Content Type" "application/x-quobrint-design"
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "${APP} design"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\quobrint.ico,0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell" "" "open"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\quobrint.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\Applications\quobrint.exe\shell\open\command" "" '"$INSTDIR\quobrint.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\Applications\quobrint.exe\SupportedTypes" ".qrw" ""

  CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\quobrint.exe" "" "$INSTDIR\quobrint.ico" 0

  ; Apps and Features.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quobrint.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SecMain} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Explorer shows the new icon and handler without a new login.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${APP}.lnk"

  ; .qrw is given back only while it is still ours.
  ReadRegStr $0 HKLM "Software\Classes\.qrw" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.qrw"
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  DeleteRegKey HKLM "Software\Classes\Applications\quobrint.exe"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${APP}"

  ; Exactly the files the installer put there, then the folders if empty:
  ; whatever else a user keeps in the folder stays.
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
