#!/usr/bin/env python3
"""Writes assets/templates/settings/settings_overlay.json: the gear and pause buttons, the
first-time hint, the pause panel and the settings panel (one canvas over the game)."""
import json
import sys
from pathlib import Path

ROOT = "Settings Overlay"
PANEL = [0.106, 0.149, 0.2, 1]
CREAM = "#F4E9D8"
INK = "#1B2633"
GOLD = "#F2B632"
GREEN = "#43A047"


def rect(anchor, pos, size, pivot=None):
    return {"type": "UIRect", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot or anchor,
            "anchoredPosition": pos, "sizeDelta": size}


def fill():
    return {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def label(text_cn, text_en=None, size=28, color=CREAM, name="Label"):
    comps = [{"type": "Text", "text": text_cn, "fontSize": size, "color": color, "raycastTarget": False}]
    if text_en is not None:
        comps.append({"type": "TextTranslator", "useLocalizationInFile": True,
                      "fields": [{"language": "CN", "explain": text_cn}, {"language": "EN", "explain": text_en}]})
    return {"name": name, "components": comps}


def button(name, place, method, component="SettingsMenu", text=None, color=CREAM, text_color=INK,
           default=False, sprite=None, size=26, active=True, tab_stop=True):
    image = {"type": "Image", "color": color}
    if sprite:
        image["sprite"] = sprite
    btn = {"type": "Button", "onClick": [{"target": ROOT, "component": component, "method": method}]}
    if default:
        btn["default"] = True
    if not tab_stop:
        btn["tabStop"] = False
    node = {"name": name, "components": [place, image, btn]}
    if not active:
        node["active"] = False
    if text:
        node["children"] = [label(text[0], text[1], size, text_color)]
    return node


def top(pos, size):
    return rect([0.5, 1], pos, size, [0.5, 1])


def volume_row(name, y, cn, en, down, up):
    return [
        {"name": f"{name} Label", "components": [top([-200, y], [180, 56])] + label(cn, en, 28)["components"]},
        button(f"{name} Down", top([-70, y], [56, 56]), down, text=("-", None), size=32),
        {"name": f"{name} Slider", "components": [top([65, y - 18], [200, 20]), {"type": "Slider", "value": 1}]},
        button(f"{name} Up", top([200, y], [56, 56]), up, text=("+", None), size=32),
    ]


def settings_panel():
    window = {"name": "Window", "components": [rect([0.5, 0.5], [0, 0], [660, 620], [0.5, 0.5]),
                                              {"type": "Image", "color": PANEL}],
              "children": [
                  {"name": "Title", "components": [top([0, -20], [600, 64])] + label("设置", "Settings", 44, GOLD)["components"]},
                  *volume_row("Music", -100, "音乐", "Music", "MusicDown", "MusicUp"),
                  *volume_row("Effects", -170, "音效", "Effects", "EffectsDown", "EffectsUp"),
                  button("Mute Button", top([0, -240], [400, 56]), "ToggleMute", text=("静音：关", None)),
                  {"name": "Language Label", "components": [top([-200, -310], [180, 56])] + label("语言", "Language", 28)["components"]},
                  button("Chinese Button", top([-10, -310], [170, 56]), "ChooseChinese", text=("中文", None)),
                  button("English Button", top([175, -310], [170, 56]), "ChooseEnglish", text=("English", None)),
                  button("Fullscreen Button", top([-105, -380], [290, 56]), "ToggleFullscreen", text=("全屏：关", None)),
                  button("Window Size Button", top([190, -380], [270, 56]), "NextWindowSize", text=("窗口 1280×720", None)),
                  button("Replay Hints Button", top([0, -450], [400, 56]), "ReplayHints", text=("重新显示提示", "Replay hints")),
                  button("Close Button", top([0, -530], [260, 64]), "Close", text=("关闭", "Close"), color=GREEN,
                         text_color=CREAM, default=True, size=30),
              ]}
    return {"name": "Settings Panel", "active": False,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.55]}], "children": [window]}


def pause_panel():
    window = {"name": "Window", "components": [rect([0.5, 0.5], [0, 0], [440, 420], [0.5, 0.5]),
                                              {"type": "Image", "color": PANEL}],
              "children": [
                  {"name": "Title", "components": [top([0, -24], [400, 72])] + label("暂停", "Paused", 48, GOLD)["components"]},
                  button("Resume Button", top([0, -130], [300, 72]), "Resume", "PauseMenu", ("继续", "Resume"),
                         GREEN, CREAM, default=True, size=34),
                  button("Settings Button", top([0, -224], [300, 64]), "OpenSettings", "PauseMenu", ("设置", "Settings")),
                  button("Menu Button", top([0, -310], [300, 64]), "GoToMenu", "PauseMenu", ("主菜单", "Menu")),
              ]}
    return {"name": "Pause Panel", "active": False,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.55]}], "children": [window]}


def hint_panel():
    # The hint moves at run time to the first slot that leaves the controls, the labels and
    # the play clear; this is its first slot, under the money.
    return {"name": "Hint Panel", "active": False,
            "components": [rect([0, 1], [16, -100], [680, 76], [0, 1]), {"type": "Image", "color": [0, 0, 0, 0.8], "raycastTarget": False}],
            "children": [
                {"name": "Text", "components": [rect([0, 0.5], [16, 0], [532, 72], [0, 0.5]),
                                                {"type": "Text", "text": "", "fontSize": 24, "color": GOLD,
                                                 "raycastTarget": False, "wrap": True,
                                                 "alignment": "MiddleLeft"}]},
                button("Skip Button", rect([1, 0.5], [-8, 0], [110, 44], [1, 0.5]), "Skip", "FirstTimeHints",
                       ("跳过", "Skip"), size=24, tab_stop=False),
            ]}


def overlay():
    return {"object": {
        "name": ROOT,
        "components": [
            {"type": "Canvas", "sortingOrder": 40},
            {"type": "SettingsMenu", "panel": f"{ROOT}/Settings Panel",
             "musicSlider": f"{ROOT}/Settings Panel/Window/Music Slider",
             "effectsSlider": f"{ROOT}/Settings Panel/Window/Effects Slider",
             "muteLabel": f"{ROOT}/Settings Panel/Window/Mute Button/Label",
             "fullscreenLabel": f"{ROOT}/Settings Panel/Window/Fullscreen Button/Label",
             "windowSizeLabel": f"{ROOT}/Settings Panel/Window/Window Size Button/Label"},
            {"type": "PauseMenu", "panel": f"{ROOT}/Pause Panel", "pauseButton": f"{ROOT}/Pause Button",
             "gearButton": f"{ROOT}/Gear Button",
             "settingsMenu": ROOT},
            {"type": "PlayArea"},
            {"type": "FirstTimeHints", "hintPanel": f"{ROOT}/Hint Panel", "hintText": f"{ROOT}/Hint Panel/Text",
             "pauseMenu": ROOT},
            {"type": "ButtonSounds", "clickSound": "sounds/ui_click"},
        ],
        "children": [
            button("Gear Button", rect([1, 0], [-24, 168], [64, 64]), "Open", color="#FFFFFF",
                   sprite="sprites/ui/gear.svg", tab_stop=False),
            button("Pause Button", rect([1, 0], [-104, 168], [64, 64]), "Pause", "PauseMenu", color="#FFFFFF",
                   sprite="sprites/ui/pause.svg", active=False, tab_stop=False),
            hint_panel(),
            pause_panel(),
            settings_panel(),
        ],
    }}


if __name__ == "__main__":
    assets = Path(sys.argv[1] if len(sys.argv) > 1 else "assets")
    out = assets / "templates" / "settings" / "settings_overlay.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(overlay(), ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    print(out)
