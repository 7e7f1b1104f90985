# Sourced by the Windows CI steps: the private Wine prefix each of them runs its programs in.
# Defines functions only, so a command run under xvfb-run may source it again.
#   wine_prefix DIR [OVERRIDES]  Wine quiet, in the prefix DIR (made if missing), with nothing
#                                of this machine's display, one wineserver for the prefix that
#                                is stopped when the calling script ends; OVERRIDES adds to
#                                the DLL overrides (e.g. "winemenubuilder.exe=d")
#   wine_prefix_boot             sets the prefix up on its first use
#   wine_restart                 a new wineserver: what Wine starts for a server's whole life
#                                (its services, the desktop window) keeps the display it first
#                                met, so a phase on another display needs a server of its own
# Wine takes the user locale from LANG and LC_ALL when the prefix is made and when a process
# starts: a caller that needs one exports them first.

wine_prefix() {
    # No Mono or Gecko: nothing here needs them, and their installers would ask.
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=${2:+;$2}"
    unset DISPLAY WAYLAND_DISPLAY
    mkdir -p "$WINEPREFIX"
    trap wine_stop EXIT
    wineserver -p
}

wine_prefix_boot() {
    [ -f "$WINEPREFIX/system.reg" ] || wineboot -i
}

wine_stop() {
    wineserver -k 2>/dev/null || true
}

wine_restart() {
    wine_stop
    wineserver -p
}
