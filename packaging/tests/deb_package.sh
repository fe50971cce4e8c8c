#!/usr/bin/env bash
# The Debian package of this build, as `make deb` makes it: CPack's DEB
# generator, its contents (program, launcher, icons, file type, manual page,
# metainfo), dependencies from the linked libraries, and no lintian error or
# warning. A Release build's program must also pass hardening-check.
#
#   deb_package.sh BUILD WORK BUILD_TYPE
set -euo pipefail
build="$1"
work="$2"
build_type="$3"
rm -rf "$work"
mkdir -p "$work"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" > "$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/brevane_*_amd64.deb)"

failed=0
contents="$(dpkg-deb --contents "$deb" | awk '{print $NF}')"
for path in ./usr/bin/brevane ./usr/share/applications/app.brevane.desktop \
  ./usr/share/metainfo/app.brevane.desktop.metainfo.xml ./usr/share/brevane/version \
  ./usr/share/doc/brevane/copyright ./usr/share/doc/brevane/changelog.gz \
  ./usr/share/man/man1/brevane.1.gz ./usr/share/mime/packages/app.brevane.desktop.xml \
  ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/app.brevane.desktop.png \
  ./usr/share/icons/hicolor/scalable/apps/app.brevane.desktop.svg; do
  if ! grep -qxF "$path" <<< "$contents"; then
    echo "FAIL the package lacks $path"
    failed=1
  fi
done

# The launcher and the metainfo as installed.
dpkg-deb -x "$deb" "$work/root"
if ! desktop-file-validate "$work/root/usr/share/applications/app.brevane.desktop"; then
  echo "FAIL desktop-file-validate"
  failed=1
fi
if ! appstreamcli validate --no-net "$work/root/usr/share/metainfo/app.brevane.desktop.metainfo.xml"; then
  echo "FAIL appstreamcli validate"
  failed=1
fi

recommends="$(dpkg-deb --field "$deb" Recommends)"
for fonts in fonts-noto-core fonts-noto-cjk fonts-symbola; do
  if ! grep -q "\b$fonts\b" <<< "$recommends"; then
    echo "FAIL Recommends lacks $fonts: $recommends"
    failed=1
  fi
done

depends="$(dpkg-deb --field "$deb" Depends)"
for library in libc6 libgtk-3-0 libwebkit2gtk-4.1-0 libsodium23; do
  if ! grep -q "\b$library\b" <<< "$depends"; then
    echo "FAIL Depends lacks $library: $depends"
    failed=1
  fi
done

# Errors and warnings fail the test; lintian's own notes are listed for the record.
lintian --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^[EW]: ' "$work/lintian.log"; then
  echo "FAIL lintian reports errors or warnings"
  failed=1
fi

# Debian's hardening, as the Release build makes the program. Control-flow
# protection is not asked for: Debian 12's own start files and libraries carry
# none, so no program linked with them can.
if [[ "$build_type" == "Release" ]]; then
  if ! hardening-check --nocfprotection "$work/root/usr/bin/brevane"; then
    echo "FAIL hardening-check"
    failed=1
  fi
fi
[[ $failed -eq 0 ]] && echo "deb_package: all checks passed"
exit $failed
