#!/usr/bin/env python3
"""Writes the Win32 backend's layout header for a Designer file: the same Ui:: class that uic
makes for Qt, with setupUi building the controls of win32/ at the same places, with the same
texts, tooltips and tab order. A property it does not know stops it, so nothing of the layout is
dropped unnoticed.

    ui_header.py Unit1.ui ui_Unit1.h
"""
import sys
import xml.etree.ElementTree as ElementTree

CONTROL_CLASSES = ("TLabel", "TEdit", "TButton")


def literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'"{escaped}"'


def properties(widget):
    return {p.get("name"): p for p in widget.findall("property")}


def rect(prop):
    r = prop.find("rect")
    return [int(r.find(k).text) for k in ("x", "y", "width", "height")]


def string(prop):
    return prop.find("string").text or ""


def boolean(prop):
    return prop.find("bool").text == "true"


def window_text_colour(prop):
    for role in prop.find("palette").find("active").findall("colorrole"):
        if role.get("role") == "WindowText":
            colour = role.find("brush").find("color")
            return [int(colour.find(k).text) for k in ("red", "green", "blue")]
    raise SystemExit("palette without an active WindowText colour")


def form_lines(name, props):
    lines = []
    if all(key in props for key in ("geometry", "Left", "Top")):
        # One move of the window for its place and size.
        _, _, width, height = rect(props["geometry"])
        left, top = (int(props[key].find("number").text) for key in ("Left", "Top"))
        lines.append(f"{name}->SetPositionAndClientSize({left}, {top}, {width}, {height});")
        props = {k: p for k, p in props.items() if k not in ("geometry", "Left", "Top")}
    for key, prop in props.items():
        if key == "geometry":
            _, _, width, height = rect(prop)
            lines.append(f"{name}->SetClientSize({width}, {height});")
        elif key == "windowTitle":
            lines.append(f"{name}->SetCaption({literal(string(prop))});")
        elif key == "toolTip":
            lines.append(f"{name}->Hint = {literal(string(prop))};")
        elif key == "ShowHint":
            lines.append(f"{name}->ShowHint = {str(boolean(prop)).lower()};")
        elif key in ("Left", "Top"):
            lines.append(f"{name}->Set{key}({int(prop.find('number').text)});")
        else:
            raise SystemExit(f"{name}: property {key} has no Win32 counterpart here")
    return lines


def control_lines(form, cls, name, props, links):
    """The lines that make the control; a label's link to its field goes into `links`, as the
    field may come later in the layout."""
    if "geometry" not in props:
        raise SystemExit(f"{name} has no geometry")
    left, top, width, height = rect(props["geometry"])
    made_with = f"{{{left}, {top}, {width}, {height}}}"
    # A caption goes in with the window: setting it afterwards costs the start.
    if "text" in props and cls in ("TLabel", "TButton"):
        made_with += f", {literal(string(props['text']))}"
    lines = [f"{name} = {form}->Add<{cls}>({made_with});"]
    for key, prop in props.items():
        if key == "geometry" or (key == "text" and cls in ("TLabel", "TButton")):
            continue
        if key == "buddy" and cls == "TLabel":
            # The label that names its field for a screen reader.
            links.append(f"{name}->FocusControl = {prop.find('cstring').text};")
        elif key == "text" and cls == "TEdit":
            lines.append(f"{name}->SetText({literal(string(prop))});")
        elif key == "toolTip":
            lines.append(f"{name}->Hint = {literal(string(prop))};")
        elif key in ("ShowHint", "ParentShowHint"):
            lines.append(f"{name}->{key} = {str(boolean(prop)).lower()};")
        elif key == "visible" and cls == "TLabel":
            lines.append(f"{name}->SetVisible({str(boolean(prop)).lower()});")
        elif key == "palette" and cls == "TLabel":
            red, green, blue = window_text_colour(prop)
            lines.append(f"{name}->SetTextColour(RGB({red}, {green}, {blue}));")
        else:
            raise SystemExit(f"{name}: property {key} has no Win32 counterpart here")
    return lines


def main(ui_path, header_path):
    root = ElementTree.parse(ui_path).getroot()
    ui_class = root.find("class").text
    form = root.find("widget")
    if form.get("class") != "TForm":
        raise SystemExit("the top widget must be a TForm")
    form_name = form.get("name")
    members = []
    links = []
    body = form_lines(form_name, properties(form))
    for widget in form.findall("widget"):
        cls, name = widget.get("class"), widget.get("name")
        if cls not in CONTROL_CLASSES:
            raise SystemExit(f"{name}: class {cls} has no Win32 counterpart here")
        members.append(f"{cls}* {name} = nullptr;")
        body += control_lines(form_name, cls, name, properties(widget), links)
    body += links
    tabstops = [t.text for t in root.findall("tabstops/tabstop")]
    if tabstops:
        body.append(f"{form_name}->SetTabOrder({{{', '.join(tabstops)}}});")

    indent = " " * 8
    text = "\n".join(
        [
            f"// Made by win32/tools/ui_header.py from {ui_path.split('/')[-1]}; edit that file.",
            "#pragma once",
            "",
            '#include "win32/button.h"',
            '#include "win32/edit.h"',
            '#include "win32/form.h"',
            '#include "win32/label.h"',
            "",
            "namespace Ui {",
            "",
            f"class {ui_class} {{",
            "public:",
            *("    " + m for m in members),
            "",
            f"    void setupUi(TForm* {form_name}) {{",
            *(indent + line for line in body),
            "    }",
            "};",
            "",
            "}  // namespace Ui",
            "",
        ]
    )
    with open(header_path, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit("usage: ui_header.py FILE.ui OUTPUT.h")
    main(sys.argv[1], sys.argv[2])
