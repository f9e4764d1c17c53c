"""End to end: captures enter the scrambled history file by the HistRecType rule."""
import unittest

from xenv import PictolyTestCase

KEY = 0x6B  # History.dat's key byte


def history_entries(home):
    path = home / "History.dat"
    if not path.exists():
        return []
    plain = bytes(b ^ KEY for b in path.read_bytes()).decode("gb18030")
    return [line.strip() for line in plain.split("\r\n") if line.strip()]


def history_bytes(paths):
    plain = "".join("\r\n" + p for p in paths).encode("gb18030")
    return bytes(b ^ KEY for b in plain)


def config(**extra):
    setting = {"CheckUpdate": "False", "OutMode": "0", "WithPreview": "True", "WithMouse": "True",
               "HideWin": "True", "SnapMonitor": "1", "HistRecType": "0"}
    setting.update({k: str(v) for k, v in extra.items()})
    return {"Setting": setting}


class HistoryTest(PictolyTestCase):
    def test_cancelled_name_dialog_records_an_unsaved_copy(self):
        s = self.session()
        p = self.start_running(s, "/R", visible=False, config=config(IsConfirmFileName="True"))
        s.send_key(p.handoff_window(), "c")
        self.assertTrue(s.wait_for(lambda: s.find_windows(name="保存图像", visible=True), 10),
                        "no save dialog\n" + p.describe())
        dialog = s.find_windows(name="保存图像", visible=True)[0]
        s.run(["xdotool", "windowactivate", "--sync", str(dialog)])
        s.run(["xdotool", "key", "--window", str(dialog), "Escape"])
        unsaved = p.home / "Unsaved" / "未保存截图_1.bmp"
        self.assertTrue(s.wait_for(lambda: unsaved.exists(), 10), "no unsaved copy\n" + p.describe())
        self.assertTrue(s.wait_for(lambda: history_entries(p.home) == [str(unsaved)], 5), history_entries(p.home))

    def test_entries_of_deleted_files_are_dropped_at_the_next_write(self):
        s = self.session()
        home = s.new_home()
        kept = home / "kept.png"
        s.run(["convert", "-size", "4x4", "xc:red", str(kept)], check=True)
        gone = home / "gone.png"
        (home / "History.dat").write_bytes(history_bytes([str(gone), str(kept)]))
        # Up and running: the history list has been loaded by the post-start step.
        p = self.start_running(s, "/R", home=home, visible=False, config=config(IsConfirmFileName="False"))
        s.send_key(p.handoff_window(), "c")
        shot = p.home / "屏幕截图" / "截图00.png"
        self.assertTrue(s.wait_for(lambda: str(shot) in history_entries(p.home), 10), history_entries(p.home))
        self.assertEqual(history_entries(p.home), [str(kept), str(shot)])


if __name__ == "__main__":
    unittest.main()
