# Shared by tools/test and tools/demo: installs the Debian packages a build
# needs when they are missing, fetches the dependencies and configures the
# build tree. Sourced, not executed.

ZT_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZT_BUILD_DIR=${ZT_BUILD_DIR:-$ZT_TOP/build}

# Compiler caches live outside the clone, keyed on the source folder's
# contents, not its location, so a fresh clone elsewhere still hits.
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/zt-ccache}
export CCACHE_BASEDIR=$ZT_TOP
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

zt_packages=(
    cmake ninja-build ccache pkg-config git
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev libz-mingw-w64-dev nasm dpkg-dev
    googletest wine64 xvfb xauth x11-apps imagemagick python3-pil
)

zt_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

zt_install_packages() {
    local missing=()
    local pkg
    for pkg in "${zt_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}" >&2
    zt_as_root apt-get update -qq
    zt_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >&2
}

zt_configure() {
    local deps_prefix
    deps_prefix=$("$ZT_TOP/tools/deps" | tail -n 1)
    cmake -S "$ZT_TOP" -B "$ZT_BUILD_DIR" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$ZT_TOP/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DZT_DEPS_PREFIX="$deps_prefix" \
        "$@"
}

zt_timer_start() { ZT_T0=$(date +%s); }
zt_timer_report() { echo "$1 in $(($(date +%s) - ZT_T0)) s" >&2; }
