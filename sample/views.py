"""The sample's view templates, written as JSON into the content folder. Building them here keeps each view a short
tree of named elements; the scripts find those elements by name."""
import json
import pathlib

UI = "res/android/resources/ui/"
ATLAS = "gameatlas.kui:"
GOLD = [1, 0.85, 0.45, 1]


def box(x=0, y=0, width=100, height=100, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"kind": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [width, height]}


def stretch(inset=0):
    return {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]}


def image(sprite=None, color=(1, 1, 1, 1), **properties):
    return {"kind": "Image", **({"sprite": ATLAS + sprite} if sprite else {}), "color": list(color), **properties}


def sliced(sprite, **properties):
    return image(sprite, type=1, **properties)


def bar(color):
    """A horizontal strip that its fill amount cuts short."""
    return image("white", color, type=3, fillMethod=0, fillOrigin=0, fillAmount=1, raycastTarget=False)


def text(words="", size=22, color=(1, 1, 1, 1), alignment=4, **properties):
    return {"kind": "Text", "text": words, "fontSize": size, "color": list(color), "alignment": alignment,
            "raycastTarget": False, **properties}


def node(name, *components, children=(), active=True):
    return {"name": name, "active": active, "components": list(components), "children": list(children)}


def view(name, *components, children=()):
    return {"kind": "Holon", "name": name, "components": [stretch(), {"kind": "FullScreen"}, *components],
            "children": list(children)}


def label(name, words, x, y, width, height, size=22, **properties):
    return node(name, box(x, y, width, height), text(words, size, **properties))


def button(name, words, x, y, width=160, height=56, anchor=(0.5, 0.5), size=24):
    return node(name, box(x, y, width, height, anchor), sliced("button"), {"kind": "Button"},
                children=[node("Text", stretch(), text(words, size, (0.2, 0.1, 0.05, 1)))])


def window(name, title, width, height, children, beside=()):
    """A framed panel in the middle of the screen, with a title and a close button; `beside` goes under the root."""
    return view(name, image(color=(0, 0, 0, 0.45)), children=[
        node("Frame", box(0, 0, width, height), sliced("panel"), {"kind": "NVUIEventListener"}, children=[
            label("Title", title, 0, height / 2 - 34, width - 120, 44, 30, color=GOLD),
            button("Close", "X", width / 2 - 34, height / 2 - 34, 48, 48),
            *children]),
        *beside])


# The world


def head_panel():
    """A unit's name and health bar, drawn in the world above its head. The unit sorts its canvas with its own depth;
    scripts reach the name as text 0 and the bar's fill as image 0."""
    return {"kind": "Holon", "name": "HeadPanel", "components": [
        box(0, 0, 240, 60), {"kind": "Canvas", "renderMode": 2},
        {"kind": "HeadPanel", "texts": ["Name"], "images": ["Hp/Fill"], "depthOffset": 10}], "children": [
        label("Name", "", 0, 22, 240, 28, 20, color=(1, 1, 0.85, 1)),
        node("Hp", box(0, 0, 70, 10), sliced("hp_back", raycastTarget=False),
             children=[node("Fill", stretch(1), bar((0.9, 0.2, 0.2, 1)))])]}


def stick():
    """The joystick: it jumps under the finger, and its knob stays inside the ring."""
    return node("Joystick", box(160, 160, 200, 200, (0, 0)), image(color=(0, 0, 0, 0)),
                {"kind": "ScrollCircle", "content": "Joystick/Knob", "movementType": 0, "inertia": False},
                {"kind": "Joystick", "target": "Joystick/Knob"}, children=[
        node("Image_RockerBG", box(0, 0, 200, 200), image("stick_base", raycastTarget=False)),
        node("Knob", box(0, 0, 90, 90), image("stick_knob", raycastTarget=False))])


def floating_words():
    """The damage numbers: a template, and the parent whose units are screen pixels from the lower left."""
    damage = node("Damage", box(0, 0, 200, 44), text("", 34, (1, 0.9, 0.3, 1)), {"kind": "CanvasGroup"},
                  {"kind": "Outline", "effectColor": [0.4, 0, 0, 1]},
                  {"kind": "FloatingWord", "floatingWordtext": "Clone/Damage"}, active=False)
    return [node("Clone", box(), children=[damage]), node("WordPivot", box(0, 0, 0, 0, (0, 0), (0, 0)))]


def hud_view():
    return view("HudView", children=[
        *floating_words(),
        stick(),
        node("Skill", box(-140, 140, 120, 120, (1, 0)), image("round"), {"kind": "Button"}, children=[
            node("Icon", box(0, 0, 76, 76), image("fireball", raycastTarget=False)),
            node("Cooldown", box(0, 0, 108, 108),
                 image("round", (0, 0, 0, 0.65), type=3, fillMethod=4, fillOrigin=2, fillAmount=0,
                       raycastTarget=False)),
            node("CooldownText", stretch(), text("", 36))]),
        node("QuestButton", box(60, -76, 72, 72, (0, 1)), image("quest"), {"kind": "Button"}),
        node("BossStrip", box(0, -44, 520, 34, (0.5, 1)), sliced("hp_back"),
             {"kind": "BossBloodstrip", "nextBar": "BossStrip/Next", "middleBar": "BossStrip/Middle",
              "currentBar": "BossStrip/Current", "countText": "BossStrip/Count", "Obj": "BossStrip/Start/Marker",
              "SizeNum": 510}, children=[
            # Bars of 1000 health each: the next one shows under the top one, and the middle one trails a loss.
            node(name, box(0, 0, 510, 26), image(raycastTarget=False, type=3, fillMethod=0, fillOrigin=0))
            for name in ("Next", "Middle", "Current")] + [
            node("Start", box(-255, 0, 0, 0), children=[node("Marker", box(0, 0, 24, 40), image("spark"))]),
            node("Name", stretch(), text("", 20)),
            node("Count", box(-8, 0, 80, 30, (1, 0.5), (1, 0.5)), text("", 22, alignment=5))]),
        # A column down the right edge, clear of the boss's strip at the top.
        node("Menu", box(-40, -40, 72, 244, (1, 1), (1, 1)), children=[
            node(name, box(0, y, 72, 72), image(sprite), {"kind": "Button"})
            for name, sprite, y in (("BagButton", "bag", 86), ("ChatButton", "chat", 0), ("SettingsButton", "gear", -86))]),
        node("Notice", box(0, 120, 900, 40, (0.5, 0)), text("", 24, (1, 1, 0.8, 1)),
             {"kind": "Shadow", "effectDistance": [2, -2]})])


# The panels


def bag_view():
    slot = node("Slot", box(0, 0, 96, 96), sliced("slot"),
                {"kind": "ItemBox", "Icon": "Frame/Templates/Slot/Icon", "Stack": "Frame/Templates/Slot/Count"}, children=[
        node("Icon", box(0, 4, 64, 64), image(raycastTarget=False)),
        node("Count", box(-6, 4, 80, 28, (1, 0), (1, 0)), text("", 20, alignment=8))], active=False)
    return window("BagView", "背包", 560, 520, [
        node("Grid", box(0, 10, 440, 330), {"kind": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [10, 10],
                                            "constraint": 1, "constraintCount": 4, "childAlignment": 1}),
        button("Previous", "<", -150, -206, 72, 52),
        label("Page", "1 / 1", 0, -206, 160, 40, 24),
        button("Next", ">", 150, -206, 72, 52),
        node("Templates", box(), children=[slot], active=False)])


def chat_view():
    """The lines lie in a recycling list, which keeps cells only for the lines in view. Each cell draws its own
    emojis."""
    line = node("Line", box(0, 0, 436, 30), text("", 20, alignment=0) | {"kind": "InlineText", "raycastTarget": True},
                {"kind": "ScrollIndexCallback"}, {"kind": "InlineManager"}, children=[
        node("Emoji", stretch(), {"kind": "SpriteGraphic", "m_spriteAsset": "emojisheet", "raycastTarget": False})],
                active=False)
    return window("ChatView", "聊天", 520, 560, [
        node("Scroll", box(0, 10, 460, 380), sliced("field"),
             {"kind": "CarouselVerticalScrollRect", "content": "Frame/Scroll/Viewport/Content",
              "viewport": "Frame/Scroll/Viewport", "horizontal": False, "cloneSource": "Frame/Scroll/Line"},
             children=[node("Viewport", stretch(6), image(color=(1, 1, 1, 1)), {"kind": "Mask", "showMaskGraphic": False},
                            children=[node("Content", box(0, 0, 0, 0, (0, 1), (0, 1)) | {"anchorMax": [1, 1]},
                                           {"kind": "VerticalLayoutGroup", "spacing": 4, "childForceExpandHeight": False,
                                            "childControlHeight": True, "padding": {"left": 6, "right": 6, "top": 4}},
                                           {"kind": "ContentSizeFitter", "verticalFit": 2})]),
                       line]),
        node("Entry", box(-60, -226, 340, 52), sliced("field"),
             {"kind": "InputField", "textComponent": "Frame/Entry/Label", "placeholder": "Frame/Entry/Hint"},
             children=[node("Label", stretch(10), text("", 22, alignment=3)),
                       node("Hint", stretch(10), text("说点什么…", 22, (1, 1, 1, 0.4), alignment=3))]),
        button("Send", "发送", 180, -226, 110, 52)])


def settings_view():
    def row(name, words, y, control):
        return node(name, box(0, y, 440, 60), children=[label("Label", words, -130, 0, 160, 40, 24, alignment=3),
                                                        control])

    toggle = node("Toggle", box(80, 0, 52, 52), sliced("slot"), {"kind": "Toggle", "graphic": "Frame/Music/Toggle/Check"},
                  children=[node("Check", box(0, 0, 44, 44), image("check", raycastTarget=False))])
    slider = node("Slider", box(80, 0, 220, 24), sliced("hp_back"),
                  {"kind": "Slider", "fillRect": "Frame/Volume/Slider/Fill/Bar", "handleRect": "Frame/Volume/Slider/Handle/Knob", "value": 0.8},
                  children=[node("Fill", stretch(3), children=[node("Bar", stretch(), image("white", (0.9, 0.7, 0.3, 1)))]),
                            node("Handle", stretch(), children=[node("Knob", {"kind": "RectTransform", "sizeDelta": [40, 0]} | {"anchorMin": [0, 0], "anchorMax": [0, 1]}, image("knob"))])])
    item = node("Item", box(0, 0, 0, 44, (0, 1), (0.5, 1)) | {"anchorMax": [1, 1]}, {"kind": "Toggle"},
                children=[node("Background", stretch(), image(color=(0.25, 0.2, 0.35, 1))),
                          node("Label", stretch(10), text("", 22, alignment=3))])
    dropdown = node("Dropdown", box(80, 0, 220, 48), sliced("field"),
                    {"kind": "Dropdown", "template": "Frame/Quality/Dropdown/List", "captionText": "Frame/Quality/Dropdown/Caption",
                     "itemText": "Frame/Quality/Dropdown/List/Viewport/Content/Item/Label",
                     "options": [{"text": "流畅"}, {"text": "标准"}, {"text": "精美"}], "value": 1},
                    children=[node("Caption", stretch(10), text("", 22, alignment=3)),
                              node("List", box(0, -24, 220, 140, (0.5, 0.5), (0.5, 1)), image(color=(0.15, 0.12, 0.2, 1)),
                                   {"kind": "ScrollRect", "content": "Frame/Quality/Dropdown/List/Viewport/Content", "horizontal": False},
                                   children=[node("Viewport", stretch(), image(), {"kind": "Mask", "showMaskGraphic": False},
                                                  children=[node("Content", box(0, 0, 0, 44, (0, 1), (0.5, 1)) | {"anchorMax": [1, 1]},
                                                                 children=[item])])], active=False)])
    return window("SettingsView", "设置", 520, 440, [
        row("Music", "音效", 100, toggle), row("Volume", "音量", 20, slider), row("Quality", "画质", -60, dropdown),
        button("Restart", "重新开始", 0, -160, 200, 60)])


def quest_view():
    """A dialog that the script writes in markup; markup copies the templates that lie under the root, and wants
    one of each kind that it knows."""
    templates = [
        node("GLabel", box(), text("", 22), active=False),
        node("BreathingImage", box(), image(raycastTarget=False), active=False),
        node("InlineText", box(), text("", 22) | {"kind": "InlineText"}, active=False),
        node("CountDown", box(), text("", 22), {"kind": "AutoCountDownLabel"}, active=False),
        node("ItemBox", box(0, 0, 96, 96), sliced("slot"), active=False, children=[
            node(part, box(), image(raycastTarget=False)) for part in ("_Icon", "_Lock")] + [
            node("_Num", box(), text("", 20))]),
        node("Label", box(), text("", 22), {"kind": "ContentSizeFitter", "horizontalFit": 2, "verticalFit": 2},
             active=False),
        node("Image", box(), image(raycastTarget=False), active=False),
        node("AButton", box(0, 0, 160, 56), sliced("button"), {"kind": "Button", "targetGraphic": "AButton"},
             children=[node("_Text", stretch(), text("", 24, (0.2, 0.1, 0.05, 1)))], active=False)]
    return window("QuestView", "任务", 560, 420, [node("Body", box(0, -20, 500, 320))], beside=templates)


VIEWS = [head_panel, hud_view, bag_view, chat_view, settings_view, quest_view]


def write(folder):
    """Adds each view's bundle."""
    for make in VIEWS:
        template = make()
        bundle = pathlib.Path(folder) / UI / f"{template['name'].lower()}.kui"
        bundle.mkdir(parents=True, exist_ok=True)
        (bundle / f"{template['name']}.json").write_text(json.dumps(template, ensure_ascii=False, indent=1))
