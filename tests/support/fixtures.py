"""Makes the files that a game consists of, so that no test needs a binary file of its own."""
import io
import json
import math
import pathlib
import struct
import wave
import zipfile
import zlib

UI_DIR = "res/android/resources/ui/"
SYSTEM_FONT = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")


def to_bytes(content):
    """Text becomes UTF-8, and a dict or list JSON."""
    if isinstance(content, (dict, list)):
        content = json.dumps(content, ensure_ascii=False)
    return content.encode() if isinstance(content, str) else bytes(content)


def zip_bytes(entries):
    """Takes a dict or a list of pairs. The same entries always give the same bytes."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, content in entries.items() if isinstance(entries, dict) else entries:
            archive.writestr(zipfile.ZipInfo(name), to_bytes(content))
    return buffer.getvalue()


bundle = zip_bytes


def rgba(color):
    """The four bytes of "RRGGBB" or "RRGGBBAA"."""
    return bytes.fromhex(color.ljust(8, "F"))


def png(width, height, color="FFFFFF", rectangles=()):
    """A plain picture, with rectangles (x, y from the top left, width, height, colour) painted over it."""
    rows = [bytearray(rgba(color) * width) for _ in range(height)]
    for x, y, columns, lines, paint in rectangles:
        for row in rows[y:y + lines]:
            row[4 * x:4 * (x + columns)] = rgba(paint) * columns

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows), 1)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def atlas(name, sprites):
    """A bundle of plain sprites. Each is a dict of name, width, height and color, and may have rectangles to paint
    and further properties of a sprite."""
    margin = 2  # of the sprite's own colour, so that filtering does not mix in the neighbour's
    height = max(sprite["height"] for sprite in sprites) + 2 * margin
    left, painted, listed = 0, [], []
    for sprite in map(dict, sprites):
        columns, lines, color = sprite.pop("width"), sprite.pop("height"), sprite.pop("color")
        painted.append((left, 0, columns + 2 * margin, height, color))
        painted += [(left + margin + x, margin + y, *rest) for x, y, *rest in sprite.pop("rectangles", ())]
        listed.append({"rect": [left + margin, height - margin - lines, columns, lines], **sprite})
        left += columns + 2 * margin
    return bundle({f"{name}.json": {"kind": "Sprites", "texture": name, "sprites": listed},
                   f"{name}.png": png(left, height, rectangles=painted)})


def manifest(dependencies=None):
    return bundle({"ui.json": {"kind": "Manifest", "dependencies": dependencies or {}}})


def tone(seconds, frequency=440, rate=22050):
    """A sine wave as a WAV file."""
    samples = [round(16000 * math.sin(2 * math.pi * frequency * i / rate)) for i in range(round(seconds * rate))]
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as sound:
        sound.setparams((1, 2, rate, 0, "NONE", ""))
        sound.writeframes(struct.pack(f"<{len(samples)}h", *samples))
    return buffer.getvalue()


def table(titles, *rows):
    """The text of a configuration table."""
    return "".join("\t".join(map(str, row)) + "\r\n" for row in (titles, titles, *rows))


def xor(content, key):
    key = to_bytes(key)
    return bytes(byte ^ key[i % len(key)] for i, byte in enumerate(to_bytes(content)))
