# Shared by tools/wine-env and tools/wine-run: where Wine lives and the
# environment every zt program runs in. Sourced, not executed.

ZT_WINE64=${ZT_WINE64:-/usr/lib/wine/wine64}
ZT_WINESERVER=${ZT_WINESERVER:-/usr/lib/wine/wineserver}
[ -x "$ZT_WINE64" ] || ZT_WINE64=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$ZT_WINESERVER" ] || ZT_WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# Results must not depend on the machine: fixed time zone and locale, no proxy.
export TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8
unset http_proxy https_proxy ftp_proxy no_proxy all_proxy
unset HTTP_PROXY HTTPS_PROXY FTP_PROXY NO_PROXY ALL_PROXY
export WINEDEBUG=${ZT_WINEDEBUG:--all}
# No Mono or Gecko installers: there is no network, and zt needs neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64

# zt_wine_state_env DIR: point Wine at the prefix and display kept in DIR.
zt_wine_state_env() {
    export WINEPREFIX="$1/prefix"
    if [ -f "$1/env" ]; then
        # shellcheck disable=SC1091
        . "$1/env"
        export DISPLAY
    fi
}

# zt_wine_alive DIR: true when DIR's Xvfb is still running.
zt_wine_alive() {
    [ -f "$1/env" ] || return 1
    local pid display
    pid=$(sed -n 's/^XVFB_PID=//p' "$1/env")
    display=$(sed -n 's/^DISPLAY=://p' "$1/env")
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X$display" ]
}
