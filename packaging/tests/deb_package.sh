#!/usr/bin/env bash
# The Debian package of this build, as `make deb` makes it: CPack's DEB
# generator, its contents (program, launcher, icons, metainfo), dependencies
# from the linked libraries, and no lintian error.
#
#   deb_package.sh BUILD WORK
set -euo pipefail
build="$1"
work="$2"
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
  ./usr/share/icons/hicolor/{32x32,128x128,256x256}/apps/app.brevane.desktop.png; do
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

depends="$(dpkg-deb --field "$deb" Depends)"
for library in libc6 libgtk-3-0 libwebkit2gtk-4.1-0 libsodium23; do
  if ! grep -q "\b$library\b" <<< "$depends"; then
    echo "FAIL Depends lacks $library: $depends"
    failed=1
  fi
done

# Errors fail the test; the warnings are listed for the record.
lintian --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E: ' "$work/lintian.log"; then
  echo "FAIL lintian reports errors"
  failed=1
fi
[[ $failed -eq 0 ]] && echo "deb_package: all checks passed"
exit $failed
