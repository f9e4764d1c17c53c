"""End to end: the global hotkeys start captures, NumLock or not."""
import unittest

from xenv import PictolyTestCase

SHOTS = "屏幕截图"


def config(**extra):
    setting = {"CheckUpdate": "False", "OutMode": "0", "IsConfirmFileName": "False", "WithPreview": "True",
               "WithMouse": "True", "HideWin": "True", "SnapMonitor": "1"}
    setting.update({k: str(v) for k, v in extra.items()})
    return {"Setting": setting}


class HotkeyTest(PictolyTestCase):
    def size_of(self, s, path):
        out = s.run(["identify", "-format", "%w %h", str(path)], check=True).stdout
        return tuple(int(v) for v in out.split())

    def test_hotkeys_capture_in_their_modes_with_numlock_on_too(self):
        s = self.session()
        # Current mode: active window; the whole-screen hotkey ignores it.
        p = self.start_running(s, "/R", visible=False, config=config(SnapMode=3))
        shots = p.home / SHOTS
        s.key("ctrl+shift+1")
        self.assertTrue(s.wait_for(lambda: (shots / "截图00.png").exists(), 10), "no capture\n" + p.describe())
        self.assertTrue(s.wait_for(lambda: self.size_of(s, shots / "截图00.png") == (1920, 1080), 5))

        s.key("Num_Lock")
        s.key("ctrl+shift+2")  # the active window
        self.assertTrue(s.wait_for(lambda: (shots / "截图01.png").exists(), 10),
                        "no capture with NumLock on\n" + p.describe())
        s.key("Num_Lock")


if __name__ == "__main__":
    unittest.main()
