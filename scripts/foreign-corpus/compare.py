# Compares plotwick's export of one file with rsvg-convert's rendering of it.
# Arguments: rsvg.png ours.png. Prints: width height painted across% agreement% ours_painted
# (percentages as "-" when there is nothing to measure them on).
import shutil
import struct
import subprocess
import sys
import zlib

SURFACE = (0xFF, 0x7F, 0x27)  # the picture's empty surface (docs/FORMAT.md)
TOLERANCE = 32                # per channel, out of 255


def decode_png(path):
    """Returns (width, height, rows of RGBA tuples' flat bytes) for 8-bit PNGs."""
    if shutil.which("convert"):
        size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"],
                              capture_output=True, check=True, text=True).stdout.split()
        w, h = int(size[0]), int(size[1])
        raw = subprocess.run(["convert", path + "[0]", "-depth", "8", "rgba:-"],
                             capture_output=True, check=True).stdout
        return w, h, raw
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, w, h, depth, ctype, palette, trns = 8, b"", 0, 0, 8, 6, b"", b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8:
        raise ValueError("only 8-bit PNGs are decoded without ImageMagick")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    stride = w * channels
    raw = zlib.decompress(idat)
    out = bytearray()
    prev = bytearray(stride)
    i = 0
    for _ in range(h):
        ftype = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if ftype == 1:
                line[x] = (line[x] + a) & 255
            elif ftype == 2:
                line[x] = (line[x] + b) & 255
            elif ftype == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 255
        prev = line
        for x in range(w):
            px = line[x * channels:(x + 1) * channels]
            if ctype == 6:
                out += px
            elif ctype == 2:
                out += px + b"\xff"
            elif ctype == 0:
                out += bytes((px[0], px[0], px[0], 255))
            elif ctype == 4:
                out += bytes((px[0], px[0], px[0], px[1]))
            else:
                k = px[0]
                alpha = trns[k] if k < len(trns) else 255
                out += palette[3 * k:3 * k + 3] + bytes((alpha,))
    return w, h, bytes(out)


def main():
    rw, rh, rsvg = decode_png(sys.argv[1])
    ow, oh, ours = decode_png(sys.argv[2])
    w, h = min(rw, ow), min(rh, oh)
    painted = across = ours_painted = agree = 0
    sr, sg, sb = SURFACE
    for y in range(h):
        ro, oo = y * rw * 4, y * ow * 4
        for x in range(w):
            r, g, b, a = rsvg[ro + 4 * x:ro + 4 * x + 4]
            # rsvg's pixel over our surface, as our picture would show it
            if a < 255:
                r = (r * a + sr * (255 - a) + 127) // 255 if a else sr
                g = (g * a + sg * (255 - a) + 127) // 255 if a else sg
                b = (b * a + sb * (255 - a) + 127) // 255 if a else sb
            pr, pg, pb = ours[oo + 4 * x:oo + 4 * x + 3]
            same = abs(pr - r) <= TOLERANCE and abs(pg - g) <= TOLERANCE and abs(pb - b) <= TOLERANCE
            if a:
                painted += 1
                across += same
            if (pr, pg, pb) != SURFACE:
                ours_painted += 1
                agree += same
    pct = lambda n, d: f"{100.0 * n / d:.1f}" if d else "-"
    print(rw, rh, ow, oh, painted, pct(across, painted), pct(agree, ours_painted), ours_painted)


main()
