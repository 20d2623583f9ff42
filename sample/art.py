"""Draws the sample's pictures and makes its sounds: simple shapes and tones, so that no asset is downloaded."""
import io
import math
import struct
import wave
import zlib


def rgba(color):
    """"RRGGBB" or "RRGGBBAA" as four bytes' values."""
    return tuple(bytes.fromhex(color.ljust(8, "F")))


class Picture:
    """An RGBA picture, drawn with the top row first. Shapes are blended over what is there."""

    def __init__(self, width, height, color="00000000"):
        self.width, self.height = width, height
        self.pixels = bytearray(bytes(rgba(color)) * (width * height))

    def blend(self, x, y, color, coverage=1.0):
        if not (0 <= x < self.width and 0 <= y < self.height) or coverage <= 0:
            return
        at = 4 * (y * self.width + x)
        red, green, blue, alpha = color
        source = alpha / 255 * min(coverage, 1.0)
        below = self.pixels[at + 3] / 255
        out = source + below * (1 - source)
        if out <= 0:
            return
        for channel, value in enumerate((red, green, blue)):
            mixed = (value * source + self.pixels[at + channel] * below * (1 - source)) / out
            self.pixels[at + channel] = round(mixed)
        self.pixels[at + 3] = round(out * 255)

    def rectangle(self, left, top, width, height, color):
        paint = rgba(color)
        for y in range(max(0, top), min(self.height, top + height)):
            for x in range(max(0, left), min(self.width, left + width)):
                self.blend(x, y, paint)

    def gradient(self, left, top, width, height, upper, lower):
        """Top to bottom, from one colour to the other."""
        upper, lower = rgba(upper), rgba(lower)
        for row in range(height):
            share = row / max(1, height - 1)
            paint = tuple(round(a + (b - a) * share) for a, b in zip(upper, lower))
            for x in range(left, left + width):
                self.blend(x, top + row, paint)

    def ellipse(self, centre_x, centre_y, radius_x, radius_y, color, outline=None, thickness=2):
        """Edges are smoothed over one pixel."""
        paint = rgba(color)
        edge = rgba(outline) if outline else None
        for y in range(math.floor(centre_y - radius_y - 1), math.ceil(centre_y + radius_y + 2)):
            for x in range(math.floor(centre_x - radius_x - 1), math.ceil(centre_x + radius_x + 2)):
                dx, dy = (x + 0.5 - centre_x) / radius_x, (y + 0.5 - centre_y) / radius_y
                distance = (math.hypot(dx, dy) - 1) * min(radius_x, radius_y)  # pixels outside the edge
                self.blend(x, y, paint, 0.5 - distance)
                if edge:
                    self.blend(x, y, edge, min(0.5 - distance, 0.5 + distance + thickness))

    def circle(self, centre_x, centre_y, radius, color, outline=None, thickness=2):
        self.ellipse(centre_x, centre_y, radius, radius, color, outline, thickness)

    def rounded(self, left, top, width, height, radius, color, outline=None, thickness=2):
        """A rectangle with round corners, and an optional border inside its edge."""
        paint = rgba(color)
        edge = rgba(outline) if outline else None
        for y in range(top, top + height):
            for x in range(left, left + width):
                nearest_x = min(max(x + 0.5, left + radius), left + width - radius)
                nearest_y = min(max(y + 0.5, top + radius), top + height - radius)
                distance = math.hypot(x + 0.5 - nearest_x, y + 0.5 - nearest_y) - radius
                self.blend(x, y, paint, 0.5 - distance)
                if edge:
                    self.blend(x, y, edge, min(0.5 - distance, 0.5 + distance + thickness))

    def polygon(self, points, color):
        """Filled by the even-odd rule, sampled at each pixel's centre."""
        paint = rgba(color)
        top, bottom = math.floor(min(y for _, y in points)), math.ceil(max(y for _, y in points))
        for y in range(top, bottom + 1):
            centre = y + 0.5
            crossings = sorted(
                x1 + (centre - y1) * (x2 - x1) / (y2 - y1)
                for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1])
                if (y1 <= centre) != (y2 <= centre))
            for start, end in zip(crossings[::2], crossings[1::2]):
                for x in range(math.ceil(start - 0.5), math.floor(end - 0.5) + 1):
                    self.blend(x, y, paint)

    def copy(self, other, left, top):
        """Replaces the pixels under the other picture, which must lie inside this one."""
        stride = 4 * other.width
        for y in range(other.height):
            at = 4 * ((top + y) * self.width + left)
            self.pixels[at:at + stride] = other.pixels[y * stride:(y + 1) * stride]

    def png(self):
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        stride = 4 * self.width
        rows = b"".join(b"\0" + self.pixels[y * stride:(y + 1) * stride] for y in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                + chunk(b"IEND", b""))


def extruded(picture, margin):
    """The picture with its edge pixels repeated outwards, so that filtering at a sprite's edge takes nothing from a
    neighbour."""
    out = Picture(picture.width + 2 * margin, picture.height + 2 * margin)
    for y in range(out.height):
        source_y = min(max(y - margin, 0), picture.height - 1)
        row = picture.pixels[4 * source_y * picture.width:4 * (source_y + 1) * picture.width]
        line = row[:4] * margin + row + row[-4:] * margin
        out.pixels[4 * y * out.width:4 * (y + 1) * out.width] = line
    return out


def atlas(name, sprites):
    """A sprite sheet and its description, for a bundle's entries. `sprites` maps a name to a picture, or to a pair
    of a picture and further sprite properties (such as "border")."""
    margin = 2
    items = [(key, *(value if isinstance(value, tuple) else (value, {}))) for key, value in sprites.items()]
    width = 1024
    placed, left, top, row_height = [], margin, margin, 0
    for key, picture, extra in items:
        if left + picture.width + margin > width:
            left, top, row_height = margin, top + row_height + 2 * margin, 0
        placed.append((key, picture, extra, left, top))
        left += picture.width + 2 * margin
        row_height = max(row_height, picture.height)
    height = top + row_height + margin
    sheet = Picture(width, height)
    listed = []
    for key, picture, extra, x, y in placed:
        sheet.copy(extruded(picture, margin), x - margin, y - margin)
        # Sprite rectangles start at the texture's lower left.
        listed.append({"name": key, "rect": [x, height - y - picture.height, picture.width, picture.height], **extra})
    return {f"{name}.json": {"kind": "Sprites", "texture": name, "sprites": listed}, f"{name}.png": sheet.png()}


def sound(seconds, notes, rate=22050, volume=0.5):
    """A WAV file of one voice. `notes` is a list of (start, length, start frequency, end frequency, noise share),
    each with a quick attack and a linear fade."""
    samples = [0.0] * round(seconds * rate)
    noise = 12345
    for start, length, low, high, grit in notes:
        phase = 0.0
        count = round(length * rate)
        for i in range(count):
            share = i / count
            phase += 2 * math.pi * (low + (high - low) * share) / rate
            noise = (noise * 1103515245 + 12345) & 0x7FFFFFFF
            value = (1 - grit) * math.sin(phase) + grit * (noise / 0x3FFFFFFF - 1)
            envelope = min(1.0, i / (0.005 * rate)) * (1 - share)
            at = round(start * rate) + i
            if at < len(samples):
                samples[at] += value * envelope
    peak = max(1.0, max(abs(sample) for sample in samples))
    pcm = struct.pack(f"<{len(samples)}h", *(round(32000 * volume * sample / peak) for sample in samples))
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as file:
        file.setparams((1, 2, rate, 0, "NONE", ""))
        file.writeframes(pcm)
    return buffer.getvalue()
