#!/usr/bin/env python3
"""Writes a Windows icon file that holds each PNG image as it is (Windows Vista and later, and
Wine, read PNG entries), one entry per size.

    write_ico.py motvela.ico motvela-16.png motvela-24.png ...
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data, name):
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        raise SystemExit(f"{name} is no PNG file")
    width, height, depth, colour_type = struct.unpack(">IIBB", data[16:26])
    # 8-bit RGBA: the 32-bit colour the icon's entries claim.
    if width != height or width > 256 or depth != 8 or colour_type != 6:
        raise SystemExit(f"{name}: an icon image is square RGBA, at most 256 pixels")
    return width


def main(output, inputs):
    images = []
    for name in inputs:
        with open(name, "rb") as png:
            data = png.read()
        images.append((png_size(data, name), data))
    images.sort(key=lambda image: image[0])
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory = b""
    for size, data in images:
        # A size of 256 is written as 0.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data),
                                 offset)
        offset += len(data)
    with open(output, "wb") as ico:
        ico.write(header + directory + b"".join(data for _, data in images))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit("usage: write_ico.py OUTPUT.ico IMAGE.png...")
    main(sys.argv[1], sys.argv[2:])
