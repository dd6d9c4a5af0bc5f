#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages, once, into a
# cache folder outside the tree. The folder's name carries a key made of the emscripten
# version, every source package's version and this script, so a later run with nothing
# changed finds it and returns at once; a changed version builds a new folder.
#
# Prints the folder (the install prefix: include/, lib/, lib/cmake/, lib/pkgconfig/) as its
# last line. Needs emscripten, dpkg-dev and a deb-src entry (scripts/web.sh sees to them).
#   FG_WEB_CACHE  where the cache lives (default ~/.cache/fishgalley-web)
#   FG_WEB_JOBS   parallel compile jobs of each library (default 2)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache="${FG_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fishgalley-web}"
jobs="${FG_WEB_JOBS:-2}"  # per library; three build at once
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Debian source package names, in build order (SDL2 before its add-ons, freetype before SDL2_ttf).
packages=(libsdl2 freetype libsdl2-image libsdl2-ttf box2d pugixml fmtlib pcre2 sqlite3)

source_version() {
    apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'
}

key_text="emcc $(emcc -dumpversion 2>/dev/null)"$'\n'
for p in "${packages[@]}"; do
    v="$(source_version "$p")"
    [ -n "$v" ] || { echo "error: no Debian source package $p (is a deb-src entry configured? run scripts/web.sh)" >&2; exit 1; }
    key_text+="$p $v"$'\n'
done
key_text+="$(sha256sum "$here/web-deps.sh" | cut -c1-16)"
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-12)"
prefix="$cache/deps-$key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

echo "building the web libraries into $prefix (once: about 8 min here, mostly configure checks)" >&2
started=$(date +%s)
work="$cache/work-$key"
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
printf '%s\n' "$key_text" >"$prefix/versions.txt"

# C++ libraries throw (fmt, pugixml), so they are built with exceptions like the game.
common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS="-O2 -fexceptions" -Wno-dev)

fetch() {  # fetch PACKAGE -> prints the unpacked source folder
    local dir="$work/src-$1"
    mkdir -p "$dir"
    # Where a suite lists a newer source that its archive does not serve, the release's own will do.
    (cd "$dir" && { apt-get source -q "$1" || apt-get source -q "$1/$(. /etc/os-release && echo "$VERSION_CODENAME")"; } \
        >"$dir.log" 2>&1) || { cat "$dir.log" >&2; exit 1; }
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

cmake_lib() {  # cmake_lib PACKAGE CMAKE-OPTIONS...
    local pkg="$1"; shift
    local src; src="$(fetch "$pkg")"
    local log="$work/$pkg.log"
    echo "  $pkg" >&2
    if ! { emcmake cmake -S "$src" -B "$work/build-$pkg" "${common[@]}" "$@" &&
           cmake --build "$work/build-$pkg" -j"$jobs" &&
           cmake --install "$work/build-$pkg"; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "error: building $pkg failed; the whole log is $log" >&2
        exit 1
    fi
}

build_sdl2() {
    cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
    # PNG through stb_image and SVG through the built-in nanosvg: no libpng or zlib needed.
    cmake_lib libsdl2-image -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
}

build_text_and_regex() {
    cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cmake_lib pcre2 -DPCRE2_SUPPORT_JIT=OFF -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
        -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBZ=OFF -DPCRE2_SUPPORT_LIBEDIT=OFF -DPCRE2_SUPPORT_LIBREADLINE=OFF
}

# SQLite: the amalgamation, made by its own makefile (with tclsh), compiled with emcc. The
# browser has no shared memory between processes, so the file is locked exclusively and
# the write-ahead log keeps its index on the heap.
build_sqlite() {
    echo "  sqlite3" >&2
    local src; src="$(fetch sqlite3)"
    if ! { mkdir -p "$work/build-sqlite3" && cd "$work/build-sqlite3" &&
           "$src/configure" --disable-tcl --disable-readline >/dev/null && make sqlite3.c &&
           emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
                -DSQLITE_DEFAULT_LOCKING_MODE=1 &&
           emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/"; } \
           >"$work/sqlite3.log" 2>&1; then
        tail -n 40 "$work/sqlite3.log" >&2
        echo "error: building sqlite3 failed; the whole log is $work/sqlite3.log" >&2
        exit 1
    fi
}

build_physics_xml_fmt() {
    build_sqlite
    cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
    cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
    cmake_lib fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
}

# Most of the time goes to the configure checks, each a compile and link through emcc and
# node, one after another: three lanes of libraries run side by side.
mkdir -p "$prefix/include" "$prefix/lib"
lanes=()
build_sdl2 & lanes+=($!)
build_text_and_regex & lanes+=($!)
build_physics_xml_fmt & lanes+=($!)
failed=0
for lane in "${lanes[@]}"; do wait "$lane" || failed=1; done
[ "$failed" -eq 0 ] || { echo "error: the web libraries were not built" >&2; exit 1; }
# Chinese and English need no shaping: freetype alone draws them.
cmake_lib libsdl2-ttf -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

# Header-only libraries come from the Debian -dev packages already installed for the desktop.
cp -r /usr/include/nlohmann /usr/include/glm "$prefix/include/"

rm -rf "$work"
echo "$(( $(date +%s) - started ))" >"$prefix/build-seconds.txt"
touch "$prefix/.complete"
echo "web libraries built in $(cat "$prefix/build-seconds.txt") s" >&2
echo "$prefix"
