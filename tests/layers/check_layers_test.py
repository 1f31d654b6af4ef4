#!/usr/bin/python3
"""scripts/check-layers: the game's own folders keep their layers, and an include that breaks
one is named with its file and line.

Usage: check_layers_test.py SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = None


def check_layers(tree):
    checker = os.path.join(SOURCE_DIR, "scripts", "check-layers")
    return subprocess.run([sys.executable, checker, tree], capture_output=True, text=True,
                          timeout=60)


def write_tree(root, files):
    for path, lines in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as source:
            source.write("\n".join(lines) + "\n")


class CheckLayers(unittest.TestCase):
    def test_the_game_keeps_its_layers(self):
        result = check_layers(SOURCE_DIR)
        self.assertEqual(result.stderr, "")
        self.assertEqual(result.returncode, 0)

    def test_each_forbidden_include_is_named_and_the_allowed_ones_pass(self):
        files = {
            "game/Rule.cpp": [
                '#include "game/Rule.h"',
                '#include "arithmetic/WrappingArithmetic.h"',
                "#include <vector>",
                '#include "platform/surfaces/Surface.h"',
                "#include <SDL.h>",
            ],
            "game/Rule.h": ["#pragma once", '#include "Beside.h"'],
            "game/Beside.h": ["#pragma once"],
            "persistence/CoinFile.cpp": ["#include <unistd.h>", "#include <sqlite3.h>"],
            "analysis/deep/Walk.cpp": ['#include "game/Rule.h"', '#include "tests/support/X.h"'],
            "history/PlayHistory.cpp": ["#include <sqlite3.h>", '#include "game/Rule.h"'],
            "platform/surfaces/Surface.cpp": [
                "#include <SDL.h>",
                "#include <SDL2/SDL_ttf.h>",
                '#include "assets/embed/EmbeddedAssets.h"',
                '#  include "presentation/Catalogue.h"',
            ],
            "presentation/Screen.cpp": [
                '#include "platform/surfaces/Surface.h"',
                '#include "game/Rule.h"',
                '#include "history/PlayHistory.h"',
                "#include <fontconfig/fontconfig.h>",
            ],
            "shell/main/main.cpp": ['#include "presentation/Screen.h"', '#include "analysis/A.h"'],
            "tools/Sim.cpp": ['#include "shell/Unit1.h"', '#include "analysis/A.h"'],
            "tests/game/RuleTest.cpp": ['#include "platform/surfaces/Surface.h"', "#include <SDL.h>"],
        }
        with tempfile.TemporaryDirectory() as tree:
            write_tree(tree, files)
            result = check_layers(tree)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), [
            "analysis/deep/Walk.cpp:2: analysis/ may not include tests/support/X.h (tests)",
            "game/Rule.cpp:4: game/ may not include platform/surfaces/Surface.h (platform)",
            "game/Rule.cpp:5: game/ may not include SDL.h (SDL)",
            "persistence/CoinFile.cpp:2: persistence/ may not include sqlite3.h (SQLite)",
            "platform/surfaces/Surface.cpp:4: platform/ may not include presentation/Catalogue.h "
            "(presentation)",
            "presentation/Screen.cpp:3: presentation/ may not include history/PlayHistory.h "
            "(history)",
            "presentation/Screen.cpp:4: presentation/ may not include fontconfig/fontconfig.h "
            "(fontconfig)",
            "shell/main/main.cpp:2: shell/ may not include analysis/A.h (analysis)",
            "check-layers: 8 include(s) break the layers (docs/architecture.md, Layers)",
        ])

    def test_platform_files_that_include_each_other_are_named(self):
        files = {
            "platform/surfaces/Surface.h": ["#pragma once"],
            "platform/surfaces/Surface.cpp": ['#include "platform/display/DrawList.h"'],
            "platform/display/DrawList.h": ['#include "platform/surfaces/Surface.h"'],
            "platform/display/Display.h": ['#include "platform/surfaces/Surface.h"'],
            "platform/display/Display.cpp": ['#include "Kind.h"'],
            "platform/display/Kind.h": ['#include "platform/display/Display.h"'],
            "platform/display/Pacer.cpp": ['#include "platform/display/Display.h"'],
        }
        with tempfile.TemporaryDirectory() as tree:
            write_tree(tree, files)
            result = check_layers(tree)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), [
            "platform/display/Display and platform/display/Kind include each other",
            "platform/display/DrawList and platform/surfaces/Surface include each other",
            "check-layers: 2 include(s) break the layers (docs/architecture.md, Layers)",
        ])

    def test_the_platforms_own_headers_stay_behind_its_contract(self):
        own = ["// For the platform's own code: what a surface's pixels are.", "#pragma once"]
        files = {
            "platform/Platform.h": ['#include "platform/display/Display.h"'],
            "platform/display/Display.h": ['#include "platform/display/Recorder.h"'],
            "platform/display/Recorder.h": ['#include "platform/SdlAccess.h"'],
            "platform/SdlAccess.h": own,
            "platform/surfaces/Pixels.h": own,
            "platform/surfaces/Surface.cpp": ['#include "platform/surfaces/Pixels.h"'],
            "presentation/Screen.cpp": ['#include "platform/surfaces/Pixels.h"'],
        }
        with tempfile.TemporaryDirectory() as tree:
            write_tree(tree, files)
            result = check_layers(tree)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), [
            "presentation/Screen.cpp:1: platform/surfaces/Pixels.h is for the platform's own code",
            "platform/Platform.h leads to platform/SdlAccess.h, which is for the platform's own "
            "code",
            "check-layers: 2 include(s) break the layers (docs/architecture.md, Layers)",
        ])

    def test_above_the_platform_only_a_rooms_face_is_included(self):
        files = {
            "platform/Platform.h": [
                '#include "platform/display/Display.h"',
                '#include "platform/session/Session.h"',
                '#include "platform/session/TickSource.h"',
            ],
            "platform/display/Display.h": ['#include "platform/surfaces/Colour.h"'],
            "platform/errorbox/ErrorBox.cpp": [
                '#include "platform/display/WindowPixels.h"',
                '#include "platform/text/Utf8Text.h"',
            ],
            "platform/web/FramePacerWeb.cpp": ['#include "platform/display/FramePacer.h"'],
            "presentation/Screen.cpp": [
                '#include "platform/surfaces/Surface.h"',
                '#include "platform/surfaces/ImageList.h"',
                '#include "platform/surfaces/Colour.h"',
                '#include "platform/text/TextCanvas.h"',
                '#include "platform/Platform.h"',
                '#include "platform/PlatformError.h"',
            ],
            "shell/main/main.cpp": [
                '#include "platform/errorbox/ErrorBox.h"',
                '#include "platform/errorbox/ErrorBoxLayout.h"',
                '#include "platform/web/page/Stage.h"',
                '#include "platform/rooftop/Garden.h"',
            ],
            "tools/Sim.cpp": ['#include "platform/session/Application.h"'],
            "tests/platform/PixelsTest.cpp": ['#include "platform/display/WindowPixels.h"'],
            "bench/EnlargerBench.cpp": ['#include "platform/display/WholePixelEnlarger.h"'],
        }
        with tempfile.TemporaryDirectory() as tree:
            write_tree(tree, files)
            result = check_layers(tree)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), [
            "platform/Platform.h:3: platform/session/TickSource.h is not the face of "
            "platform/session/ (its face: Session.h)",
            "presentation/Screen.cpp:3: platform/surfaces/Colour.h is not the face of "
            "platform/surfaces/ (its face: ImageList.h, Surface.h)",
            "shell/main/main.cpp:2: platform/errorbox/ErrorBoxLayout.h is not the face of "
            "platform/errorbox/ (its face: ErrorBox.h)",
            "shell/main/main.cpp:3: platform/web/page/Stage.h is not the face of platform/web/ "
            "(its face: Page.h)",
            "shell/main/main.cpp:4: platform/rooftop/Garden.h is not the face of "
            "platform/rooftop/ (its face: none)",
            "tools/Sim.cpp:1: platform/session/Application.h is not the face of "
            "platform/session/ (its face: Session.h)",
            "check-layers: 6 include(s) break the layers (docs/architecture.md, Layers)",
        ])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    SOURCE_DIR = os.path.abspath(sys.argv.pop())
    unittest.main()
