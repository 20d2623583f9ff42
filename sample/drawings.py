"""The sample's art and sounds, written into a content folder beside its scripts and templates."""
import json
import math
import pathlib

from art import Picture, atlas, sound

UI = "res/android/resources/ui/"


def glow(size, color):
    """A soft round light, brightest at its centre."""
    picture = Picture(size, size)
    red, green, blue = color
    for y in range(size):
        for x in range(size):
            distance = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            alpha = max(0.0, 1 - distance) ** 2
            picture.blend(x, y, (red, green, blue, round(255 * alpha)))
    return picture


def panel(width, height, radius, fill, edge):
    picture = Picture(width, height)
    picture.rounded(0, 0, width, height, radius, fill, edge, 3)
    return picture


def sliced(picture, border):
    return picture, {"border": [border] * 4}


def loading_art():
    sky = Picture(4, 256)
    sky.gradient(0, 0, 4, 256, "101830", "3A2440")
    bar = Picture(8, 16)
    bar.gradient(0, 0, 8, 16, "FFE08A", "D08A20")
    return atlas("loadingart", {
        "background": sky,
        "frame": sliced(panel(40, 32, 10, "1A1A2AE0", "C8A050"), 12),
        "bar": bar,
        "light": glow(48, (255, 250, 220)),
        "panel": sliced(panel(64, 64, 16, "2A2238F0", "C8A050"), 20),
        "button": sliced(panel(64, 48, 14, "C88A30", "FFE0A0"), 16),
    })


def tile(base, dark, seed, flowers=0, stones=0):
    """A square of ground: speckled grass, with a few flowers or stones scattered by a fixed seed."""
    size = 128
    picture = Picture(size, size, base)
    state = seed
    for i in range(260 + 40 * flowers + 30 * stones):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        x, y = state % size, (state >> 8) % size
        if i >= 260:  # whole, inside the tile
            x, y = 10 + x % (size - 20), 10 + y % (size - 20)
        if i < 260:
            picture.rectangle(x, y, 2, 3, dark)
        elif i < 260 + 40 * flowers and i % 3 == 0:
            picture.circle(x, y, 4, "F4E060", "FFFFFF", 2)
        elif i % 8 == 0:
            picture.ellipse(x, y, 9, 6, "8A8A90", "5A5A62", 2)
    return picture


def hero_parts():
    """The hero's pieces: a head facing the viewer, sideways and away, and the rest."""
    legs = Picture(40, 24)
    legs.rounded(6, 0, 12, 24, 4, "3A3050")
    legs.rounded(22, 0, 12, 24, 4, "3A3050")
    body = Picture(48, 44)
    body.rounded(2, 0, 44, 44, 12, "C83838", "7A1A1A", 3)
    body.rectangle(4, 28, 40, 6, "F0C040")
    heads = {}
    for facing in ("front", "side", "back"):
        head = Picture(44, 44)
        head.circle(22, 24, 19, "F2C8A0", "8A5A40", 2)
        if facing == "back":
            head.circle(22, 20, 19, "5A3018")
        else:
            head.ellipse(22, 12, 20, 11, "5A3018")
            eyes = (15, 29) if facing == "front" else (30,)
            for x in eyes:
                head.ellipse(x, 26, 3, 4, "202020")
        heads[f"hero_head_{facing}"] = head
    sword = Picture(16, 56)
    sword.polygon([(6, 0), (10, 0), (10, 40), (6, 40)], "E0E8F0")
    sword.rectangle(1, 40, 14, 4, "C8A050")
    sword.rectangle(6, 44, 4, 12, "6A4020")
    return {"hero_legs": legs, "hero_body": body, "hero_sword": sword, **heads}


def monster(width, height, fill, edge, horns=False):
    picture = Picture(width, height)
    picture.ellipse(width / 2, height * 0.6, width / 2 - 2, height * 0.4 - 2, fill, edge, 3)
    if horns:
        picture.polygon([(width * 0.25, height * 0.35), (width * 0.18, 0), (width * 0.38, height * 0.25)], "F0F0D0")
        picture.polygon([(width * 0.75, height * 0.35), (width * 0.82, 0), (width * 0.62, height * 0.25)], "F0F0D0")
    for side in (0.38, 0.62):
        picture.circle(width * side, height * 0.55, width * 0.07, "FFFFFF")
        picture.circle(width * side, height * 0.57, width * 0.035, "101010")
    return picture


def icon(draw):
    picture = Picture(64, 64)
    draw(picture)
    return picture


def game_art():
    strip = Picture(8, 12)
    strip.rectangle(0, 0, 8, 12, "FFFFFF")
    round_button = Picture(112, 112)
    round_button.circle(56, 56, 54, "3A2A50E0", "F0C060", 4)
    fireball = icon(lambda p: (p.circle(32, 32, 22, "FF7A20", "FFE080", 3), p.circle(28, 28, 9, "FFF0A0")))
    sprites = {
        "boss": monster(150, 130, "8A3AB0", "401858", horns=True),
        "white": strip,
        **{f"bar_{name}": Picture(510, 26, color) for name, color in
           (("red", "C83030"), ("orange", "E08A20"), ("purple", "9E3DCC"))},
        "hp_back": sliced(panel(24, 12, 5, "200C0C", "000000"), 5),
        "spark": glow(32, (255, 220, 90)),
        "round": round_button,
        "fireball": fireball,
        "stick_base": icon(lambda p: p.circle(32, 32, 30, "FFFFFF30", "FFFFFF90", 3)),
        "stick_knob": icon(lambda p: p.circle(32, 32, 18, "FFFFFFA0", "FFFFFF", 2)),
        "panel": sliced(panel(64, 64, 16, "2A2238F0", "C8A050"), 20),
        "button": sliced(panel(64, 48, 14, "C88A30", "FFE0A0"), 16),
        "slot": sliced(panel(48, 48, 8, "1A1420", "806A40"), 10),
        "field": sliced(panel(32, 32, 6, "FFFFFF20", "FFFFFF60"), 8),
        "potion": icon(lambda p: (p.rectangle(26, 8, 12, 12, "C0C0D0"), p.circle(32, 38, 18, "E03050", "FFFFFF", 2))),
        "gem": icon(lambda p: p.polygon([(32, 6), (56, 26), (32, 58), (8, 26)], "40C0F0")),
        "shield": icon(lambda p: p.polygon([(10, 8), (54, 8), (54, 30), (32, 58), (10, 30)], "6A7A90")),
        "ring": icon(lambda p: p.circle(32, 32, 20, "00000000", "F0C040", 6)),
        "bag": icon(lambda p: (p.rounded(10, 18, 44, 40, 10, "A06A30", "603A10", 3), p.rectangle(22, 8, 20, 12, "603A10"))),
        "chat": icon(lambda p: (p.rounded(6, 10, 52, 36, 12, "F0F0F0", "8080A0", 3),
                                p.polygon([(16, 44), (28, 44), (14, 58)], "F0F0F0"))),
        "gear": icon(lambda p: (p.circle(32, 32, 24, "B0B0C0", "606070", 6), p.circle(32, 32, 9, "3A2A50"))),
        "check": icon(lambda p: p.polygon([(10, 34), (20, 24), (28, 34), (50, 10), (58, 20), (28, 52)], "60E060")),
        "quest": icon(lambda p: (p.rounded(12, 8, 40, 48, 6, "F0E0B0", "8A6A30", 3),
                                 [p.rectangle(20, y, 24, 3, "8A6A30") for y in (20, 30, 40)])),
        "knob": icon(lambda p: p.circle(32, 32, 20, "F0E0C0", "806040", 3)),
    }
    return atlas("gameatlas", sprites)


AUDIO = "res/android/assets/audio/"
# The sounds by id, as the audio table lists them: (name, type: 1 an effect, 2 music).
SOUNDS = {1: ("cast", 1), 2: ("hit", 1), 3: ("theme", 2)}


def theme():
    """Eight bars of a slow tune over a drone, which loops without a seam."""
    tune = [392, 440, 523, 440, 392, 330, 294, 330, 392, 440, 523, 587, 523, 440, 392, 392]
    notes = [(i * 0.5, 0.48, pitch, pitch, 0.0) for i, pitch in enumerate(tune)]
    notes += [(i * 2.0, 2.0, 131, 131, 0.0) for i in range(4)]
    return sound(8.0, notes, volume=0.25)


def game_sounds():
    """Each sound in a bundle of its own, and the table that names them."""
    made = {"cast": sound(0.35, [(0, 0.35, 300, 900, 0.2)]), "hit": sound(0.3, [(0, 0.3, 180, 60, 0.6)]),
            "theme": theme()}
    rows = ["ID\tDesc\tType\tFileName", "id\tdescription\t1 effect, 2 music\tbundle"]
    rows += [f"{number}\t{name}\t{kind}\t{name}" for number, (name, kind) in SOUNDS.items()]
    return {f"{AUDIO}{name}.ab": {f"{name}.wav": clip} for name, clip in made.items()}, "\r\n".join(rows) + "\r\n"


def emoji_art():
    """The picture that `[#smile]` shows in a chat line."""
    face = Picture(32, 32)
    face.circle(16, 16, 14, "FFD040", "C08010", 2)
    for x in (11, 21):
        face.ellipse(x, 13, 2, 3, "402000")
    face.polygon([(9, 19), (23, 19), (20, 24), (16, 25), (12, 24)], "802000")
    quad = [[0, 1], [1, 1], [1, 0], [0, 0]]  # top left, top right, bottom right, bottom left
    sheet = {"kind": "SpriteAsset", "ID": 1, "texSource": "emojis", "listSpriteGroup": [
        {"tag": "smile", "width": 1, "size": 26, "listSpriteInfor": [{"rect": [0, 0, 32, 32], "uv": quad}]}]}
    return {"emojis.png": face.png(), "emojisheet.json": sheet}


MAPS = "res/android/resources/map/"
MAP_SIZE, TILE = 2048, 256


def map_art():
    """The meadow: 8 × 8 tiles of 256 pixels, each four ground squares, and a small thumbnail shown under them while
    they load."""
    squares = [tile("4E9A3A", "3F8A30", 1), tile("4E9A3A", "3F8A30", 2, flowers=1),
               tile("4E9A3A", "3F8A30", 3, stones=1), tile("4E9A3A", "458F36", 4)]
    kinds = []
    for kind in range(4):
        picture = Picture(TILE, TILE)
        for corner in range(4):
            picture.copy(squares[(kind + corner * (corner + 1)) % 4], 128 * (corner % 2), 128 * (corner // 2))
        kinds.append(picture.png())
    count = MAP_SIZE // TILE
    bundles = {f"{MAPS}tiles/meadow/{row}_{column}.kmap": {f"{row}_{column}.png": kinds[(row * 3 + column) % 4]}
               for row in range(count) for column in range(count)}
    bundles[f"{MAPS}thumbnails/meadow.kmap"] = {"Meadow.png": Picture(16, 16, "4E9A3A").png()}
    return bundles


ACTIONS = "res/android/assets/action/2/"
IDLE, RUN, SKILL = 1, 3, 5
# Directions 1 (up) to 5 (down); the left ones mirror these.
DIRECTIONS = range(1, 6)


def figure(width, height, draw):
    picture = Picture(width, height)
    draw(picture)
    return picture


def hero_roles():
    """Each part of the hero is a role of its own, drawn on one canvas of 80 × 120 so that the parts stack on the
    feet. Running bobs the upper parts; the head turns with the direction."""
    parts = hero_parts()

    def placed(name, left, top):
        return lambda p: p.copy(parts[name], left, top)

    def head(direction):
        facing = "back" if direction == 1 else "front" if direction == 5 else "side"
        return parts[f"hero_head_{facing}"]

    def frames(draw_part):
        """The frames of each action, each drawn with the upper parts lifted by some pixels: the skill rises onto
        its toes and settles again."""
        return {IDLE: [draw_part(0)], RUN: [draw_part(0), draw_part(5)],
                SKILL: [draw_part(lift) for lift in (3, 6, 9, 10, 10, 10, 8, 5, 2)]}

    return {
        1001: lambda d: frames(lambda lift: figure(80, 120, placed("hero_legs", 20, 96))),
        1002: lambda d: frames(lambda lift: figure(80, 120, placed("hero_body", 16, 56 - lift))),
        1003: lambda d: frames(lambda lift: figure(80, 120, lambda p: p.copy(head(d), 18, 14 - lift))),
        1004: lambda d: frames(lambda lift: figure(80, 120, placed("hero_sword", 58, 46 - lift))),
    }


def monster_roles():
    slime = monster(64, 52, "58C858", "2A7A2A")
    boss = monster(150, 130, "8A3AB0", "401858", horns=True)

    def frames(picture):
        return {IDLE: [picture], RUN: [picture, picture], SKILL: [picture]}

    return {2001: lambda d: frames(slime), 2002: lambda d: frames(boss)}


MISSILE = 3001


def missile_role():
    """The fire orb, a 2D effect: a glow that pulses as it flies, centred on its point."""
    frames = []
    for radius in (11, 14):
        orb = glow(48, (255, 170, 60))
        orb.circle(24, 24, radius, "FF8A20", "FFE080", 2)
        orb.circle(21, 21, radius / 2.5, "FFF0A0")
        frames.append(orb)
    return {MISSILE: lambda d: {IDLE: frames}}


EFFECTS = "res/android/assets/effect/"
HIT = 500
FIRE_ORB, ORB_SPEED = 100, 900  # the skill's resource row, and its orb's speed in pixels a second


def hit_effect():
    """The particle burst where the orb lands, and the table row that names it."""
    sparks = {"kind": "Holon", "name": "sparks", "components": [{
        "kind": "ParticleSystem", "duration": 0.1, "rate": 0, "bursts": [{"time": 0, "count": 28}], "shape": 1,
        "radius": 6, "speed": [80, 220], "lifetime": [0.3, 0.55], "size": [12, 22], "gravity": 120,
        "color": [1, 0.8, 0.3, 1], "sprite": "spark",
        "colorOverLife": {"alphaKeys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]}}]}
    bundle = {"sparks.json": sparks, **atlas("sparkart", {"spark": glow(32, (255, 220, 90))})}
    rows = ["ID\tDesc\tFileName\tTime\tSounds", "id\tdescription\tbundle\tmilliseconds\tsounds",
            f"{HIT}\tsparks\tsparks\t600\t"]
    return {f"{EFFECTS}sparks.ab": bundle}, "\r\n".join(rows) + "\r\n"


def skill_tables():
    """The hero's skill: its action, the orb that flies from the chest at frame 0 and bursts into sparks, and the cast
    sound. An effect reads frame|category|id|type|back|missile type|speed|hit category|hit id; type 3 is a missile."""
    resources = ["ID\tDesc\tAction\tEffect\tSounds", "id\tdescription\taction\teffects\tframe|sound",
                 f"{FIRE_ORB}\tfire orb\t{SKILL}\t0|1|{MISSILE}|3|0|1|{ORB_SPEED}|2|{HIT}\t0|1"]
    skills = ["ID\tName\tSkillResID", "id\tname\tresource", f"1\t火球\t{FIRE_ORB}"]
    return {name: "\r\n".join(rows) + "\r\n" for name, rows in (("SkillResCFG", resources), ("SkillCFG", skills))}


def sheet(stem, pictures, pivot_y=0):
    """One action in one direction: its frames side by side, each standing on its bottom centre, or with `pivot_y`
    at one half, centred."""
    width, height = sum(p.width for p in pictures), max(p.height for p in pictures)
    picture, lines, left = Picture(width, height), [], 0
    for number, frame in enumerate(pictures):
        picture.copy(frame, left, height - frame.height)
        lines.append(f"{number};{left};0;{frame.width};{frame.height};0.5;{pivot_y}")
        left += frame.width
    return {f"{stem}_tex_rgb.png": picture.png(), f"{stem}_txt.txt": "\r\n".join(lines) + "\r\n"}


def role_art():
    """The action bundles of every role, and the tables that describe the roles, their actions and how the hero's
    parts stack."""
    bundles = {}
    roles = ["ID\tDesc\tType\tActions", "id\tdescription\ttype\taction|resource"]
    actions = ["ID\tActionID\tMaxFrame\tFrames\tSounds\tWidth\tHeight\tOffsetX\tOffsetY",
               "resource\taction\tlast frame\tframes\tsounds\twidth\theight\tx\ty"]
    for role, draw in {**hero_roles(), **monster_roles(), **missile_role()}.items():
        listed = []
        for direction in DIRECTIONS:
            for action, pictures in draw(direction).items():
                stem = f"{role}_{action}_{direction}"
                bundles[f"{ACTIONS}{role}/{stem}.ab"] = sheet(stem, pictures, 0.5 if role == MISSILE else 0)
                if direction == 1:
                    resource = role * 100 + action
                    listed.append(f"{action}|{resource}")
                    frames = ",".join(str(i) for i in range(len(pictures)))
                    actions.append(f"{resource}\t{action}\t{len(pictures) - 1}\t{frames}\t\t"
                                   f"{pictures[0].width}\t{pictures[0].height}\t0\t0")
        roles.append(f"{role}\trole {role}\t2\t{','.join(listed)}")
    depth = ["ID\tDesc\tNONE\tUP\tRIGHTUP\tRIGHT\tRIGHTDOWN\tDOWN\tLEFTDOWN\tLEFT\tLEFTUP",
             "action\tdescription" + "\tdepth row" * 9]
    depth += [f"{action}\taction {action}" + "\t1" * 9 for action in (IDLE, RUN, SKILL)]
    tables = {"RoleResCFG": roles, "ActionResCFG": actions, "ActionDirectionDepthCFG": depth,
              "PartDepthCFG": ["ID\tOrder", "row\tparts back to front", "1\tlegs,body,head,weapon"]}
    return bundles, {name: "\r\n".join(rows) + "\r\n" for name, rows in tables.items()}


def write(folder):
    """Adds the pictures and sounds to the content folder."""
    folder = pathlib.Path(folder)
    sounds, table = game_sounds()
    roles, role_tables = role_art()
    effects, role_tables["EffectResCFG"] = hit_effect()
    role_tables.update(skill_tables())
    bundles = {**map_art(), **roles, **effects, "android/loadingui.ab": loading_art(), UI + "gameatlas.kui": game_art(), UI + "chatview.kui": emoji_art(),
               **sounds}
    (folder / "settings/tab").mkdir(parents=True, exist_ok=True)
    (folder / "settings/tab/AudioResCFG.txt").write_text(table, newline="")
    for name, text in role_tables.items():
        (folder / f"settings/tab/{name}.txt").write_text(text, newline="")
    for bundle, entries in bundles.items():
        for name, content in entries.items():
            path = folder / bundle / name
            path.parent.mkdir(parents=True, exist_ok=True)
            if isinstance(content, dict):
                content = json.dumps(content, indent=1).encode()
            path.write_bytes(content.encode() if isinstance(content, str) else content)
