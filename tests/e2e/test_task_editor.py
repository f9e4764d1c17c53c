"""End to end: a fixed-region capture task added through the task editor, its region drawn in the
adjustable frame with the mouse, lands in TimerTask.dat with the exact region text."""
import os
import shutil
import unittest
from pathlib import Path

from xenv import PictolyTestCase

HEADER = "紫晶鹿定时任务助手配置文件V3 请勿对本文件进行任何修改"
# Where to leave screenshots of the panel and the editor for a person to look at (optional).
ARTIFACTS = os.environ.get("PICTOLY_E2E_ARTIFACTS")


def place(state, name):
    """The screen centre of a control the program publishes as name=x,y, or None."""
    value = state.get(name) if state else None
    if not isinstance(value, str) or "," not in value:
        return None
    x, y = value.split(",")
    return int(x), int(y)


class TaskEditorTest(PictolyTestCase):
    def click_place(self, s, p, name):
        st = p.wait_state(lambda st: place(st, name) is not None)
        self.assertIsNotNone(st, f"{name} is not on the screen\n" + p.describe())
        x, y = place(st, name)
        s.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)

    def shot(self, s, name):
        if ARTIFACTS:
            s.screenshot(Path(ARTIFACTS) / f"{self._testMethodName}-{name}.png")

    def test_fixed_region_task_through_the_editor_and_the_frame(self):
        s = self.session()
        p = self.start_running(s)
        main = p.main_window()
        s.run(["xdotool", "windowactivate", "--sync", str(main)], check=True)
        # The tools page through the options menu, then its task list.
        s.key("alt+p")
        s.key("t")
        self.click_place(s, p, "tasklist")
        self.click_place(s, p, "taskadd")

        # The action: the list opens on the empty choice, the next one is the capture.
        self.click_place(s, p, "taskkind")
        s.key("Down")
        s.key("Return")
        self.shot(s, "editor")
        # The capture mode menu: "指定区域(&R)" opens the frame over the whole desktop.
        self.click_place(s, p, "taskmode")
        s.key("r")
        frames = s.wait_for(lambda: [w for w in s.find_windows(pid=p.pid, visible=True)
                                     if (s.window_geometry(w) or (0, 0, 0, 0))[2:] == (3840, 1080)], 15)
        self.assertTrue(frames, "the adjustable frame did not open\n" + p.describe())
        s.run(["xdotool", "mousemove", "--sync", "400", "300", "mousedown", "1"], check=True)
        for x, y in ((500, 380), (650, 460), (700, 500)):
            s.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)
        s.run(["xdotool", "mouseup", "1"], check=True)
        s.key("Return")
        self.assertTrue(s.wait_for(lambda: not [w for w in s.find_windows(pid=p.pid, visible=True)
                                                if (s.window_geometry(w) or (0, 0, 0, 0))[2:] == (3840, 1080)],
                                   15), "the adjustable frame did not close\n" + p.describe())

        saves = (p.state() or {}).get("tasksaved", 0)
        self.click_place(s, p, "taskok")
        self.assertIsNotNone(p.wait_state(lambda st: st.get("tasksaved", 0) > saves and place(st, "taskok") is None),
                             "the task was not saved\n" + p.describe())
        self.shot(s, "panel")

        lines = (p.home / "TimerTask.dat").read_bytes().decode("gb18030").split("\r\n")
        self.assertEqual(lines[0], HEADER)
        fields = lines[-2].split("\n")  # the last task; the file ends with CR LF
        self.assertEqual(fields[0], "自动截图")
        self.assertEqual(fields[1].split("|")[:2], ["2", "400,300-700,500"])
        self.assertEqual(fields[2], "3")
        self.assertEqual(fields[5], "自动截图")
        self.assertEqual(fields[6], "True")
        # The three default tasks stay in front of it.
        self.assertEqual([line.split("\n")[5] for line in lines[1:-2]], ["定时自动截图", "整点报时", "检查新版本"])


if __name__ == "__main__":
    unittest.main()
