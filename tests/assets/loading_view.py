"""A loading view for the updater's tests, and where its elements lie on a 1280 x 720 screen."""
import fixtures

BAR_Y, BAR_LEFT, BAR_WIDTH = 560, 340, 600
BUTTON = (640, 360)
GREEN, RED = (0, 255, 0), (255, 0, 0)


def node(name, *components, children=(), **rect):
    return {"name": name, "components": [{"kind": "RectTransform", **rect}, *components], "children": list(children)}


def label(name, y):
    return node(name, {"kind": "Text", "fontSize": 24, "alignment": 4}, sizeDelta=[900, 40], anchoredPosition=[0, y])


def bundle():
    light = node("Mask", children=[node("Loading_Light")])
    bar = node("Loading_BG1", {"kind": "Image", "sprite": "bar"}, children=[light],
               sizeDelta=[BAR_WIDTH, 20], anchoredPosition=[0, 360 - BAR_Y])
    button = node("Button_queding", {"kind": "Image", "color": [1, 0, 0, 1]}, {"kind": "Button", "transition": 0})
    view = node("LoadingUI", children=[
        node("WaitPanel"),
        node("UpdatePanel", children=[node("jindutiao", children=[bar]), label("Loading_Text", -150),
                                      label("Loading_Text_3", 300)]),
        node("NetworkAnomalyUI", children=[node("bg", children=[node("ButtonLayout", children=[button])])])])
    return fixtures.bundle({
        "loadingui.json": {"kind": "Holon", **view},
        "art.json": {"kind": "Sprites", "texture": "art", "sprites": [{"name": "bar", "rect": [2, 2, 4, 4]}]},
        "art.png": fixtures.png(8, 8, "00FF00")})
