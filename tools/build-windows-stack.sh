#!/usr/bin/env bash
# Cross-builds the briefing's drawing libraries for Windows (cairo and pango with everything
# below them) from Debian's own source packages, static, into PREFIX: bash
# tools/build-windows-stack.sh BUILD_FOLDER (the prefix is BUILD_FOLDER/stack). The sources are
# fetched with apt-get source into BUILD_FOLDER/stack-src; nothing else is downloaded (meson
# runs with --wrap-mode nodownload). Each step is done again only when its recipe, or the
# recipe of a step before it, has changed: the prefix keeps a stamp of every step's hash.
set -euo pipefail
build=$(cd "${1:?the build folder}" && pwd)
prefix=$build/stack
work=$build/stack-src
stamps=$prefix/stamps
host=x86_64-w64-mingw32
jobs=${TANKPLOT_JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
mkdir -p "$prefix" "$work" "$stamps"

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:/usr/$host/lib/pkgconfig
export PKG_CONFIG_PATH=
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
export CFLAGS="-O2" CXXFLAGS="-O2" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"

cross=$work/cross.ini
cat >"$cross" <<CROSS
[binaries]
c = '$host-gcc-posix'
cpp = '$host-g++-posix'
ar = '$host-ar'
strip = '$host-strip'
windres = '$host-windres'
pkgconfig = 'pkg-config'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
CROSS
toolchain=$(cd "$(dirname "$0")/.." && pwd)/cmake/mingw-w64.cmake

# The unpacked Debian source of PACKAGE (patches applied), fetched once.
source_of() {
  local dir
  dir=$(find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  if [ -z "$dir" ]; then
    # apt warns that it downloads as root when _apt cannot write the build folder: it is ours.
    (cd "$work" && apt-get source -qq "$1" 2>&1 >/dev/null | grep -v 'unsandboxed as root' >&2 || true)
    dir=$(find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  fi
  [ -n "$dir" ] || { echo "apt-get source $1 gave no source folder" >&2; exit 1; }
  echo "$dir"
}

meson_build() {  # SOURCE NAME MESON-OPTIONS...
  local src=$1 name=$2
  shift 2
  rm -rf "$work/build-$name"
  meson setup "$work/build-$name" "$src" --cross-file "$cross" --prefix "$prefix" --libdir lib \
    --buildtype release --default-library static --wrap-mode nodownload "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; exit 1; }
  ninja -C "$work/build-$name" -j "$jobs" install >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
}

cmake_build() {  # SOURCE NAME CMAKE-OPTIONS...
  local src=$1 name=$2
  shift 2
  rm -rf "$work/build-$name"
  { cmake -S "$src" -B "$work/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" &&
    cmake --build "$work/build-$name" -j "$jobs" && cmake --install "$work/build-$name"; } >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; exit 1; }
}

# An autotools build in a copy of the source, so that the unpacked package stays as it came.
configure_build() {  # SOURCE NAME SUBDIR CONFIGURE-OPTIONS...
  local src=$1 name=$2 sub=$3
  shift 3
  rm -rf "$work/build-$name"
  cp -a "$src" "$work/build-$name"
  (cd "$work/build-$name/$sub" &&
    ./configure --host=$host --prefix="$prefix" --enable-static --disable-shared "$@" &&
    make -j "$jobs" && make install) >"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
}

step_libpng() {
  cmake_build "$(source_of libpng1.6)" libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DZLIB_LIBRARY=/usr/$host/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/$host/include
}
step_freetype() {
  meson_build "$(source_of freetype)" freetype -Dprefer_static=true -Dbrotli=disabled -Dbzip2=disabled \
    -Dharfbuzz=disabled -Dpng=disabled -Dzlib=system -Dtests=disabled -Dmmap=disabled
}
step_pixman() {
  meson_build "$(source_of pixman)" pixman -Dprefer_static=true -Dtests=disabled -Dgtk=disabled -Dlibpng=disabled \
    -Dopenmp=disabled
}
step_libffi() {
  configure_build "$(source_of libffi)" libffi . --disable-docs --disable-multi-os-directory
}
step_pcre2() {
  cmake_build "$(source_of pcre2)" pcre2 -DBUILD_SHARED_LIBS=OFF -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF \
    -DPCRE2_BUILD_PCRE2_32=OFF -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF
}
# Only gettext's libintl, which glib needs for its messages.
step_libintl() {
  local src
  src=$(source_of gettext)
  rm -rf "$work/build-libintl"
  cp -a "$src" "$work/build-libintl"
  (cd "$work/build-libintl/gettext-runtime" &&
    ./configure --host=$host --prefix="$prefix" --enable-static --disable-shared --disable-java --disable-csharp \
      --disable-libasprintf --disable-openmp --disable-curses --without-libiconv-prefix --with-included-gettext &&
    make -C intl -j "$jobs" && make -C intl install) >"$work/libintl.log" 2>&1 || { tail -30 "$work/libintl.log"; exit 1; }
}
step_glib() {
  # prefer_static keeps glib from finding libintl; the libraries it finds are static anyway.
  meson_build "$(source_of glib2.0)" glib -Dprefer_static=false -Dtests=false -Dinstalled_tests=false -Dman=false \
    -Dgtk_doc=false -Dlibmount=disabled -Dselinux=disabled -Dxattr=false -Dsysprof=disabled -Dlibelf=disabled \
    -Ddtrace=false -Dsystemtap=false -Dnls=disabled
}
step_fribidi() {
  meson_build "$(source_of fribidi)" fribidi -Dprefer_static=true -Ddocs=false
}
step_harfbuzz() {
  meson_build "$(source_of harfbuzz)" harfbuzz -Dprefer_static=true -Dglib=enabled -Dgobject=disabled \
    -Dcairo=disabled -Dchafa=disabled -Dicu=disabled -Dgraphite2=disabled -Dfreetype=enabled -Dgdi=disabled \
    -Ddirectwrite=disabled -Dcoretext=disabled -Dtests=disabled -Dintrospection=disabled -Ddocs=disabled \
    -Dbenchmark=disabled
}
step_expat() {
  local src
  src=$(source_of expat)
  rm -rf "$work/build-expat"
  # The Debian patches test "#if XML_DTD == 1", which CMake's bare #define of XML_DTD fails.
  { cmake -S "$src/expat" -B "$work/build-expat" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
      -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF &&
    sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$work/build-expat/expat_config.h" &&
    cmake --build "$work/build-expat" -j "$jobs" && cmake --install "$work/build-expat"; } >"$work/expat.log" 2>&1 ||
    { tail -30 "$work/expat.log"; exit 1; }
}
step_fontconfig() {
  meson_build "$(source_of fontconfig)" fontconfig -Dprefer_static=true -Ddoc=disabled -Dnls=disabled \
    -Dtests=disabled -Dtools=disabled -Dcache-build=disabled
}
step_cairo() {
  local src b=$work/build-cairo
  src=$(source_of cairo)
  rm -rf "$b"
  cp -a "$src" "$b"
  # Its export list clashes with the win32 cairo.def, and exports mean nothing in a static
  # library; its patched Makefile.am wants an automake of its own version.
  (cd "$b" && patch -R -p1 -s <debian/patches/03_export-symbols.patch && autoreconf -fi &&
    CFLAGS="-O2 -Wp,-U_FORTIFY_SOURCE" ./configure --host=$host --prefix="$prefix" --enable-static --disable-shared \
      --enable-win32=yes --enable-win32-font=yes --enable-ft=yes --enable-fc=yes --enable-png=yes --enable-pdf=yes \
      --enable-ps=no --enable-svg=no --enable-script=no --enable-interpreter=no --enable-trace=no \
      --enable-xlib=no --enable-xcb=no --enable-gobject=no --enable-full-testing=no --disable-gtk-doc &&
    make -C src -j "$jobs" && make -C src install) >"$work/cairo.log" 2>&1 || { tail -30 "$work/cairo.log"; exit 1; }
  # cairo.pc names none of the Windows libraries its win32 parts use, nor the static build.
  for pc in "$prefix"/lib/pkgconfig/cairo*.pc; do
    sed -i -e 's/^Libs: \(.*\)$/Libs: \1 -lgdi32 -lmsimg32/' -e 's/^Cflags: \(.*\)$/Cflags: \1 -DCAIRO_WIN32_STATIC_BUILD/' "$pc"
  done
}
step_pango() {
  meson_build "$(source_of pango1.0)" pango -Dprefer_static=true -Dintrospection=disabled -Dgtk_doc=false \
    -Dinstall-tests=false -Dfontconfig=enabled -Dfreetype=enabled -Dcairo=enabled -Dxft=disabled \
    -Dlibthai=disabled -Dsysprof=disabled
}

steps=(libpng freetype pixman libffi pcre2 libintl glib fribidi harfbuzz expat fontconfig cairo pango)
# A step's hash covers the common part of the recipe, its own function and every step before it,
# so that a changed step is built again with all that follows it.
chain=$(printf '%s\n' "$(declare -f source_of meson_build cmake_build configure_build)" "$(cat "$cross" "$toolchain")" \
  "$CC $CXX $CFLAGS $CXXFLAGS" | sha256sum)
for step in "${steps[@]}"; do
  chain=$(printf '%s\n%s\n' "$chain" "$(declare -f "step_$step")" | sha256sum)
  if [ "$(cat "$stamps/$step" 2>/dev/null)" != "$chain" ]; then
    echo "-- $step"
    "step_$step"
    echo "$chain" >"$stamps/$step"
    rm -rf "$work/build-$step"  # what it built is installed; its log stays
  fi
done
