#!/usr/bin/env python3
"""Fails when a file under src/ includes a project header from a layer above its own.

Each folder of src/ sits on one layer; a file may include headers of its own layer and the layers
below. The libraries' header exposure (cmake/) enforces the exact dependencies of each target; this
check keeps the picture of ARCHITECTURE.md true and also catches a bare "File.h" include, which the
compiler would resolve beside the includer without asking the build for the dependency.
"""
import pathlib
import re
import sys

# Bottom to top. A folder missing here is reported, so a new room gets its place on purpose.
LAYERS = [
    ["common"],
    ["core"],
    ["platform"],
    ["settings", "codecs", "png", "widgets"],
    ["output", "hotkeys", "updater", "frame"],
    ["capture", "webcapture", "history", "tasks", "actions", "editor/tools", "editor/text", "editor/stamps"],
    ["selector", "picker", "pages", "watermark", "editor", "editor/transforms", "editor/redaction"],  # the watermark marks captures through a capture port
    ["editor/window", "editor/dialogs"],
    ["platform/x11", "platform/desktop", "platform/recording"],
    ["app", "updateapp"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def room_of(relative: pathlib.PurePosixPath) -> str:
    parts = relative.parts
    # A folder inside a room is a room of its own when it has a layer (platform/x11, editor/window).
    if len(parts) > 2 and f"{parts[0]}/{parts[1]}" in LEVEL:
        return f"{parts[0]}/{parts[1]}"
    return parts[0]


LEVEL = {room: level for level, rooms in enumerate(LAYERS) for room in rooms}


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src")
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = pathlib.PurePosixPath(path.relative_to(src).as_posix())
        if len(relative.parts) < 2:
            continue
        room = room_of(relative)
        if room not in LEVEL:
            faults.append(f"{relative}: folder '{room}' has no layer in scripts/check_layers.py")
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = pathlib.PurePosixPath(included)
            if len(target.parts) < 2:
                faults.append(f"{relative}: include \"{included}\" without its folder")
                continue
            target_room = room_of(target)
            if target_room not in LEVEL:
                continue  # generated or third-party
            if LEVEL[target_room] > LEVEL[room]:
                faults.append(f"{relative}: includes {included}, a layer above '{room}'")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) against the layers" if faults else "layers: every include points down or sideways")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
