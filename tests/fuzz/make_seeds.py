#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the sample game and the tests' fixtures.

Each seed starts with the byte or bytes by which its target chooses the format. Run it again after changing how a
target reads its input; the crash files that the corpora also hold are kept.
"""

import gzip
import io
import json
import struct
import wave
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent


def png(width, height, rgba):
    import zlib
    row = b"\0" + bytes(rgba) * width
    packer = zlib.compressobj()
    data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def wav(width=2, frames=None):
    out = io.BytesIO()
    with wave.open(out, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(width)
        file.setframerate(8000)
        file.writeframes(frames or b"".join(struct.pack("<h", (i % 40 - 20) * 800) for i in range(400)))
    return out.getvalue()


def archive(entries, deflate=True):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as file:
        for name, data in entries:
            file.writestr(zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0)), data,
                          zipfile.ZIP_DEFLATED if deflate else zipfile.ZIP_STORED, 9)
    return out.getvalue()


TEMPLATE = json.dumps({
    "kind": "Holon", "name": "BagView",
    "components": [{"kind": "RectTransform"}, {"kind": "Canvas"}, {"kind": "CanvasScaler"}],
    "children": [
        {"name": "Close", "components": [
            {"kind": "RectTransform", "anchoredPosition": [170, 120], "sizeDelta": [40, 40]},
            {"kind": "Image", "sprite": "atlas", "color": [1, 0, 0, 1]}, {"kind": "Button", "targetGraphic": "Close"}]},
        {"name": "Title", "components": [
            {"kind": "RectTransform"}, {"kind": "Text", "text": "<b>Bag</b> 背包", "fontSize": 20}]},
        {"name": "Sparks", "components": [
            {"kind": "ParticleSystem", "rate": 0, "bursts": [{"time": 0, "count": 30}], "speed": [40, 120]}]}]})
SPRITES = json.dumps({"kind": "Sprites", "texture": "atlas", "sprites": [
    {"name": "close", "rect": [0, 0, 4, 2], "pivot": [0.5, 0.5], "border": [1, 0, 1, 0]}, {"name": "all"}]})
MANIFEST = json.dumps({"kind": "Manifest", "bundles": {"bagview.kui": ["shareatlas.kui"]}})
MATERIAL = json.dumps({"kind": "Material", "shader": "UI/Default"})


def bundle_seeds():
    texture = png(16, 16, (255, 0, 0, 255))
    loading = (ROOT / "sample/content/android/loadingui.ab/loadingui.json").read_bytes()
    return {
        "archive_view": b"\0" + archive([("view.json", TEMPLATE), ("atlas.png", texture), ("atlas.json", SPRITES)]),
        "archive_loading_view": b"\0" + archive([("loadingui.json", loading), ("background.png", texture)]),
        "archive_stored": b"\0" + archive([("notes.txt", "hello"), ("data.bytes", b"\0\1\2")], deflate=False),
        "template": b"\1" + TEMPLATE.encode(),
        "sprites": b"\1" + SPRITES.encode(),
        "manifest": b"\1" + MANIFEST.encode(),
        "material": b"\1" + MATERIAL.encode(),
        "png": b"\2" + png(4, 3, (0, 128, 255, 200)),
        "jpg": b"\3" + (ROOT / "tests/engine/data/red_over_blue.jpg").read_bytes(),
        "ogg": b"\4" + (ROOT / "tests/engine/data/tone.ogg").read_bytes(),
        "wav": b"\5" + wav(),
        "text": b"\7" + "\ufeffhello 你好".encode(),
        "sheet_index": b"\xff" + b"a;0;0;4;4;0.5;0.25\r\nb;60;0;50;8;0;0\r\nc;10.5;2;3.25;6;1;1\r\nshort;0;0\r\n",
    }


VERSIONS = "url\tversion\tsize\tcrc\nlua.pk\t3\t1200\t305419896\nandroid/files.txt\t2\t40\t0\n"


def config_seeds():
    return {
        "text_table": b"\0" + json.dumps({"volume": "0.5", "name": "剑客", "count": 3}).encode(),
        "deployment": b"\1" + json.dumps({"applicationId": "lantern.sample", "cipherKey": "k" * 16,
                                          "passwordSalt": "salt", "passwordSeparator": "7c",
                                          "crashAppId": "", "fileMapKey": "secret"}).encode(),
        "file_map": b"\2\6secret" + b"skey\tabc\nlua.pk\tx1\nsettings.pk\tx2\n",
        "versions_plain": b"\3" + VERSIONS.encode(),
        "versions_gzip": b"\3" + gzip.compress(VERSIONS.encode(), mtime=0),
        "versions_to_gzip": b"\4" + VERSIONS.encode(),
        "cfg": b"\5Host=http://127.0.0.1:1/\nMainVersionUrl=http://127.0.0.1:1/version.txt\nServerIP=127.0.0.1\n"
               b"ServerPort=16001\nLogLevel=4\nLoadingUI=loadingui.ab\nExtractFiles=lua.pk;settings.pk\n",
        "table_actions": b"\6\0\7ID\tActionID\tMaxFrame\tFrames\tSounds\tWidth\tHeight\tOffsetX\tOffsetY\r\n"
                         b"int\tint\tint\tlist\tlist\tint\tint\tint\tint\r\n7\t1\t8\t1,2,3\t4|5\t64\t64\t0\t-4\r\n",
        "table_skills": b"\6\5\1ID\tDesc\tType\tActions\r\n\r\n1\tfire ball\t2\t1|2|3,4|5|6\r\n",
    }


def text_seeds():
    header = b"\x01\x14\x02\x01\x04\x08\x10\xc8\x00\xe8\x03"
    return {
        "plain": header + "one two three four five six seven".encode(),
        "rich": header + "<b>少侠</b>，前方<color=#FF0000>妖兽</color><size=30>横行</size><quad size=20 width=1 />".encode(),
        "mixed": header + "مرحبا שלום 😀 e\u0301 \u00a0\u200b\r\n\tend".encode(),
    }


def script_seeds():
    def varint(n):
        out = b""
        while True:
            out += bytes([n & 0x7F | (0x80 if n > 0x7F else 0)])
            n >>= 7
            if not n:
                return out
    unit = b"\x08\x07\x12\x05slime\x1a\x04hero\x20\x0a\x28\x14\x30\x32\x38\x64"
    welcome = b"\x0a\x03abc\x12" + varint(len(unit)) + unit + b"\x1a" + varint(len(unit)) + unit + b"\x22\x02hi"
    return {
        "pb_welcome": b"\0\2" + welcome,
        "pb_everything": b"\0\0\x08\x96\x01\x10\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01\x58\x01\x72\x03abc"
                         b"\x8a\x01\x02\x08\x01\x9a\x01\x03\x01\x02\x03",
        "pb_load": b"\1" + b"\x0a\x0c\x0a\x04x.pr\x12\x04fuzz",
        "struct": b"\2\x0c<i4hbBc2s\0\0" + struct.pack("<ihbB", -5, 300, -1, 255) + b"ab" + b"text\0",
        "json": b"\3" + json.dumps({"id": 1, "name": "剑客", "list": [1, 2.5, None, True, {"deep": [[]]}]}).encode(),
        "lpeg_grammar": b"\4\x0a\x02\x05\x04\x00\x01b\x09\x00\x00\x01c\x06\x02\x09\x00" + b"bbbc",
        "lpeg_captures": b"\4\x0c\x06\x03\x02\x03abc" + b"aabbcc",
    }


def markup_seeds():
    return {
        "create": b"\0<View><Label text=\"{color=#FF0000FF}Ready{/color}\" x=\"0\" y=\"40\" size=\"20\"/>"
                  b"<AButton var=\"go\" label=\"Go\" skin=\"btn\" width=\"120\" height=\"40\"/>"
                  b"<ItemBox var=\"reward\" itemId=\"1001\" url=\"red\" num=\"3\"/>"
                  b"<Box var=\"b\"><Image url=\"red\" color=\"FF0000FF\"/><Deco scaleX=\"2\"/></Box>"
                  b"<TimerLabel time=\"60\" fmt=\"1\"/><LinkButton var=\"l\" label=\"go\"/></View>",
        "update": b"\1<item itemId=\"1002\" num=\"5\" itemLock=\"1\"/>",
        "update_label": b"\1<label text=\"changed\" visible=\"false\" color=\"00FF00FF\"/>",
        "inline": "\2[-1#剑 FF0000FF][item:1] [#smile] <200#201#voice><payload> tail".encode(),
        "inline_spaces": "\3a b  c [-2#link text 00FF00FF][x]".encode(),
    }


def calls_seeds():
    # Each call is a 16-bit function number, an argument count, the arguments and a routine flag.
    return {
        "calls": bytes([0, 1, 0, 2, 5, 200, 1, 3, 0, 2, 130, 7, 4]),
        "callbacks": bytes([0, 9, 1, 3, 192, 193, 194, 0, 0, 0x40, 0, 2, 224, 128, 0]),
        "files": bytes([255, 4, 0, 255, 4, 1, 255, 1, 3]),
    }


def reply_seeds():
    return {
        "text": b"\0HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello",
        "chunked": b"\0HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
        "gzip": b"\0HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + gzip.compress(b"hello", mtime=0),
        "error": b"\2HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!",
        "texture": b"\3HTTP/1.1 200 OK\r\n\r\n" + png(2, 2, (1, 2, 3, 4)),
        "clip": b"\4HTTP/1.1 200 OK\r\n\r\n" + (ROOT / "tests/engine/data/tone.ogg").read_bytes(),
        "bundle": b"\5HTTP/1.1 200 OK\r\n\r\n" + archive([("notes.txt", "hello")]),
    }


def socket_seeds():
    def frame(body):
        return struct.pack("<H", len(body)) + body
    welcome = frame(b"\2\0" + b"\x0a\x03abc")
    return {
        "frames": b"\2k1" + welcome + frame(b"\6\0\x12\x02hi") + frame(b""),
        "oversized": b"\0" + frame(b"x" * 9000) + frame(b"after"),
        "cut": b"\1t" + frame(b"whole") + b"\x10\0part",
    }


def update_seeds():
    import zlib
    separator = b"\n=====\n"
    pack = archive([("lua/GameApp.lua", "GameLuaInterface = {}")])
    def versions(version):
        return (f"url\tversion\tsize\tcrc\nlua.pk\t{version}\t{len(pack)}\t{zlib.crc32(pack)}\n"
                f"android/files.txt\t{version}\t20\t0\ncfg.txt\t{version}\t17\t0\n").encode()
    files = b"# the files to fetch\nlua.pk\ncfg.txt\n"
    return {
        "plain_reply": separator.join([b"5", versions(5), files, b"ServerPort=16002\n", pack]),
        "json_reply": separator.join([json.dumps({"pcv": 6, "ptv": "restart", "kf": 0}).encode(),
                                      gzip.compress(versions(6), mtime=0), files, b"LogLevel=3\n", pack]),
        "no_update": separator.join([b"0", b"", b"", b"", b""]),
    }


SEPARATOR = b"\n=====\n"
MARKS = 50_000


def costly_seeds():
    """Small inputs known to cost far more than their content needs, by target: each must pass the checks of
    what a case may cost once the client bounds it."""
    zeros = png(8192, 8192, (0, 0, 0, 0))
    nearly_budget = png(4000, 4000, (0, 0, 0, 0))
    long_silence = wav(width=1, frames=b"\x80" * 134_000_000)
    cjk = "".join(chr(0x4E00 + 37 * i) for i in range(400))
    # Rich text that overflows both ways, beside a label that also draws CJK.
    big = bytes([1 | 8 | 16, 20, 0, 0, 0, 1, 1, 0, 0, 0, 0]) + f"<size=500>{cjk}".encode()
    beside = bytes([1, 20, 0, 0, 0, 1, 1, 0, 0, 0, 0]) + "status line 状态".encode()
    # "a" and combining acute accents, in labels that wrap in 600 × 40.
    marks = bytes([8, 20, 0, 0, 0, 1, 1, 88, 2, 40, 0]) + ("a" + "\u0301" * MARKS).encode()
    # More glyphs than the largest atlas holds, all shown, so that most are refused and left out.
    atlas_and_more = bytes([1 | 8 | 16, 20, 0, 0, 0, 1, 1, 0xD0, 0x07, 0xD0, 0x07]) + (
        "<size=128>" + "".join(chr(0x4E00 + i) for i in range(5400))).encode()
    return {
        "bundle": {
            "two_8192_pngs_of_zeros": b"\0" + archive([("a.png", zeros), ("b.png", zeros)]),
            "six_bundles_of_a_4000_png_of_zeros": SEPARATOR.join(
                [b"\0" + archive([(f"{i}.png", nearly_budget)]) for i in range(6)]),
            "mono_8_bit_wav_of_134_million_samples": b"\0" + archive([("long.wav", long_silence)]),
            # Kept as it comes, so that only the budget bounds what it holds.
            "text_entry_of_255_mib_of_zeros": b"\0" + archive([("zeros.bytes", bytes(255 << 20))]),
        },
        # Glyphs that fill much of a grown glyph atlas, drawn as they are written.
        "markup": {"label_of_700_cjk_characters_at_size_60": b"\0<View><Label size=\"60\" text=\"" +
                   "".join(chr(0x4E00 + 3 * i) for i in range(700)).encode() + b"\"/></View>"},
        "text": {
            "cjk_at_size_500_beside_another_label": big + SEPARATOR + beside,
            f"a_and_{MARKS}_combining_marks_in_eight_labels": SEPARATOR.join([marks] * 8),
            "5400_cjk_characters_at_size_128_past_what_the_atlas_holds": atlas_and_more,
        },
    }


def write(target, seeds):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def main():
    write("bundle", bundle_seeds())
    write("config", config_seeds())
    write("text", text_seeds())
    write("script", script_seeds())
    write("markup", markup_seeds())
    write("calls", calls_seeds())
    write("reply", reply_seeds())
    write("socket", socket_seeds())
    write("update", update_seeds())
    for target, seeds in costly_seeds().items():
        write(target, seeds)


if __name__ == "__main__":
    main()
