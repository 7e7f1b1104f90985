# Every size the icon is drawn, shipped and shown at, in pixels: the one list of them.
set(MOTVELA_ICON_SIZES 16 24 32 48 64 72 96 128)
