#!/usr/bin/env bash
# Checks what `cmake --install` and `cpack -G DEB` make of a build tree: the
# files a Debian desktop needs, each where it looks for it, accepted by the
# desktop's own validators, and a .deb that apt would install and lintian
# passes without an error or a warning.
# Usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=org.quobrint.Quobrint
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

expected=(
  bin/quobrint
  bin/quobrint-render
  share/quobrint/QUOBRINT.hlp
  share/applications/$id.desktop
  share/icons/hicolor/scalable/apps/$id.svg
  share/metainfo/$id.metainfo.xml
  share/mime/packages/$id.xml
  share/thumbnailers/$id.thumbnailer
  share/man/man1/quobrint.1.gz
  share/man/man1/quobrint-render.1.gz
  share/doc/quobrint/copyright
  share/doc/quobrint/changelog.Debian.gz
)

# 1. The install tree.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in "${expected[@]}"; do
  [ -f "$prefix/$f" ] || fail "installed tree lacks $f"
done
extra=$(cd "$prefix/bin" && ls | grep -vxE 'quobrint|quobrint-render' || true)
[ -z "$extra" ] || fail "bin/ holds more than the programs: $extra"
# Every template of the source tree, and nothing else, as design files.
shipped=$(cd "$(dirname "$0")/../data/patterns" && ls *.qrw)
installed=$(cd "$prefix/share/quobrint/patterns" 2>/dev/null && ls) || installed=
[ "$installed" = "$shipped" ] || fail "share/quobrint/patterns holds '$installed', not the templates"
[ "$(wc -l <<<"$shipped")" -ge 12 ] || fail "fewer than twelve templates"
# Either version of the file: those with a recipe are in the second.
for f in "$prefix"/share/quobrint/patterns/*.qrw; do
  case "$(head -c 5 "$f")" in QRW10 | QRW20) ;; *) fail "$f is no design file" ;; esac
done

# 2. The desktop's validators.
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=quobrint %F' "$prefix/share/applications/$id.desktop" || fail "desktop entry: Exec"
grep -q '^MimeType=.*application/x-quobrint-design;' "$prefix/share/applications/$id.desktop" \
  || fail "desktop entry: MimeType"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
  || { appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"; fail "appstreamcli validate"; }
for page in quobrint quobrint-render; do
  out=$(MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null) || fail "man $page"
  [ -z "$out" ] || fail "man $page warns: $out"
done

# 3. Design files are known by name and by their first bytes.
update-mime-database "$prefix/share/mime" 2>/dev/null
printf 'QRW10\r\n\0\0\0\0' >"$work/by-name.qrw"
printf 'QRW10\r\n\0\0\0\0' >"$work/by-content"
# The second version's, a design with a recipe (a template among them).
cp "$(dirname "$0")/../data/patterns/adams.qrw" "$work/with-recipe"
for f in by-name.qrw by-content with-recipe; do
  type=$(XDG_DATA_DIRS="$prefix/share:/usr/share" gio info -a standard::content-type "$work/$f" \
    | sed -n 's/^ *standard::content-type: //p')
  [ "$type" = application/x-quobrint-design ] || fail "$f is seen as '$type'"
done

# 4. The thumbnailer entry: a key file of the one group file managers read,
# with only the keys they know, naming the design files' type and the
# installed renderer; run as a file manager runs it (the placeholders put
# in, a bare environment, a name with blanks), it writes a PNG whose longer
# side is the size asked for.
entry="$prefix/share/thumbnailers/$id.thumbnailer"
if [ -f "$entry" ]; then
  group=$(grep -vE '^(#|$)' "$entry" | head -n1)
  [ "$group" = "[Thumbnailer Entry]" ] || fail "thumbnailer entry starts with '$group'"
  [ "$(grep -c '^\[' "$entry")" = 1 ] || fail "thumbnailer entry has more than one group"
  while IFS= read -r line; do
    case $line in
      ''|'#'*|'[Thumbnailer Entry]') ;;
      TryExec=*|Exec=*|MimeType=*) ;;
      *) fail "thumbnailer entry: line a file manager does not know: $line" ;;
    esac
  done <"$entry"
  for key in TryExec Exec MimeType; do
    [ "$(grep -c "^$key=" "$entry")" = 1 ] || fail "thumbnailer entry: $key not given once"
  done
  tryexec=$(sed -n 's/^TryExec=//p' "$entry")
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ -x "$prefix/bin/$tryexec" ] || fail "thumbnailer entry: TryExec $tryexec is not an installed program"
  [ "${exec_line%% *}" = "$tryexec" ] || fail "thumbnailer entry: Exec does not run $tryexec"
  grep -qE '^MimeType=(.*;)?application/x-quobrint-design;' "$entry" \
    || fail "thumbnailer entry: MimeType lacks application/x-quobrint-design"
  grep -q 'type="application/x-quobrint-design"' "$prefix/share/mime/packages/$id.xml" \
    || fail "the type the thumbnailer entry names is not installed"
  # A hook, a body and a tail, in a file whose name has blanks.
  mkdir -p "$work/my flies"
  design="$work/my flies/fly one.qrw"
  printf 'QRW10\r\n\003\0\0\0fly' >"$design"
  printf '\001\0\130\005\106\005\345\013\272\006\0\0\0\0\200\0\0\0\0\0\0\0' >>"$design"
  printf '\002\0\334\005\334\005\024\0\024\0\144\0\346\0\310\0\0\0\0\0\005\0' >>"$design"
  for size in 128 256; do
    out="$work/thumbnail-$size.png"
    read -r -a argv <<<"$exec_line"
    cmd=()
    for a in "${argv[@]}"; do
      case $a in
        %s) cmd+=("$size") ;;
        %i) cmd+=("$design") ;;
        %o) cmd+=("$out") ;;
        %u) cmd+=("file://$design") ;;
        *) cmd+=("$a") ;;
      esac
    done
    cmd[0]="$prefix/bin/${cmd[0]}"
    env -i PATH=/usr/bin:/bin HOME="$work" "${cmd[@]}" || fail "thumbnailer entry: '${cmd[*]}' failed"
    dims=$(python3 -c 'import struct,sys
d=open(sys.argv[1],"rb").read(24)
print("%d %d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "none")' "$out" 2>/dev/null || echo none)
    read -r w h <<<"$dims"
    { [ "$dims" != none ] && [ "$(( w > h ? w : h ))" = "$size" ]; } \
      || fail "thumbnailer entry: a $size thumbnail came out as '$dims'"
  done
else
  fail "no thumbnailer entry installed"
fi

# 5. The programs answer without a display, with the project's version.
version=$(sed -n 's/^project(Quobrint VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
for p in quobrint quobrint-render; do
  v=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/$p" --version) || fail "$p --version"
  [ "$v" = "$p $version" ] || fail "$p --version says '$v'"
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/$p" --help >/dev/null || fail "$p --help"
done

# 6. The package.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; fail "cpack -G DEB"; exit 1; }
deb=$(ls "$work"/quobrint_*.deb)
listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
for f in "${expected[@]}"; do
  grep -qx "usr/$f" <<<"$listing" || fail "package lacks /usr/$f"
done
for f in $shipped; do
  grep -qx "usr/share/quobrint/patterns/$f" <<<"$listing" || fail "package lacks the template $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic; do
  grep -q "\b$d\b" <<<"$depends" || fail "package does not depend on $d: $depends"
done
apt-get install -s "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt would not install $deb"; }
grep -q '^Inst quobrint ' "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install quobrint"; }

# 7. Debian's own checks: the binaries stripped, the copyright file, the
# changelog, the hardening flags, the files' modes and many more. Without the
# debug symbols the package is small; a tenth of what it was with them.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 \
   || grep -qE '^[EW]: ' "$work/lintian.log"; then
  grep -v 'running with root privileges' "$work/lintian.log"
  fail "lintian has errors or warnings"
fi
size=$(stat -c %s "$deb")
[ "$size" -le 2400000 ] || fail "the package has $size bytes, more than 2.4 MB: symbols shipped?"
grep -q '^License: Expat' <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/quobrint/copyright) \
  || fail "the copyright file does not give the MIT (Expat) licence"

[ $status -eq 0 ] && echo "install tree and package: ok ($(basename "$deb"))"
exit $status
