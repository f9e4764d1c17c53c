"""End to end: scheduled tasks in the running program. The program's clock starts where the test says
(PICTOLY_TEST_CLOCK), so a task's second comes within seconds; the tests wait on the task runs the
program publishes, never on time."""
import datetime
import json
import os
import random
import re
import stat
import unittest
from pathlib import Path

from test_history import history_entries
from xenv import PICTOLY_BIN, QUIET_CONFIG, PictolyTestCase

HEADER = "紫晶鹿定时任务助手配置文件V3 请勿对本文件进行任何修改"
SHOTS = "屏幕截图"
TASK_SHOTS = "定时截图"
RENDER = Path(os.environ.get("PICTOLY_WATERMARK_RENDER", PICTOLY_BIN.parent / "watermark_render"))
# Seconds of clock between the program's start and the first task: start-up on a loaded machine.
LEAD = 8
START = datetime.datetime(2026, 12, 14, 8, 59, 60 - LEAD)


def task_line(kind, params, freq, freq_params, when, name, enabled=True):
    return "\n".join([kind, params, freq, freq_params, when, name, "True" if enabled else "False"])


def task_file(lines, header=True):
    text = "".join(line + "\r\n" for line in ([HEADER] if header else []) + lines)
    return text.encode("gb18030")


def stored_lines(home):
    return (home / "TimerTask.dat").read_bytes().decode("gb18030").split("\r\n")


def clock_at(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%S")


def hms(moment):
    return f"{moment.hour}:{moment.minute:02d}:{moment.second:02d}"


DUE = hms(START + datetime.timedelta(seconds=LEAD))  # 9:00:00, the next full minute
LATER = hms(START + datetime.timedelta(seconds=LEAD + 2))  # a task here shows that DUE is well past


class TasksTest(PictolyTestCase):
    def start_with_tasks(self, s, lines, clock=START, env=None, config=QUIET_CONFIG, raw=None, **kwargs):
        home = s.new_home()
        (home / "TimerTask.dat").write_bytes(raw if raw is not None else task_file(lines))
        env = dict(env or {}, PICTOLY_TEST_CLOCK=clock_at(clock))
        return self.start_running(s, "/R", visible=False, home=home, env=env, config=config, **kwargs)

    def wait_runs(self, p, count, timeout=40):
        state = p.wait_state(lambda st: st.get("runs", 0) >= count, timeout)
        self.assertIsNotNone(state, f"{count} task runs did not happen\n" + p.describe())
        return state

    def recording_env(self, s):
        """The recording launcher, and a stand-in systemctl first on PATH should anything still run."""
        record = s.tmp / "launches.jsonl"
        bin_dir = s.tmp / "fakebin"
        bin_dir.mkdir(exist_ok=True)
        ran = s.tmp / "systemctl-ran"
        fake = bin_dir / "systemctl"
        fake.write_text(f"#!/bin/sh\necho \"$@\" >> '{ran}'\n")
        fake.chmod(0o755)
        env = {"PICTOLY_PLATFORM": "recording", "PICTOLY_RECORD_FILE": str(record),
               "PATH": f"{bin_dir}:{os.environ.get('PATH', '/usr/bin:/bin')}"}
        return env, record, ran

    def test_a_capture_task_saves_the_screen_with_its_watermark_once(self):
        if not os.access(RENDER, os.X_OK):
            self.skipTest(f"watermark_render not built: {RENDER}")
        s = self.desktop_with_pattern("khaki-teal")
        screen = s.tmp / "screen.png"
        s.run(["import", "-window", "root", "-crop", "1920x1080+0+0", "+repage", str(screen)], check=True, timeout=60)
        config = {"Setting": {"CheckUpdate": "False", "isWM": "False", "MarkTextText": "定时任务 E2E",
                              "MarkTextFontAngle": "15", "MarkTextFontBold": "True"}}
        p = self.start_with_tasks(s, [
            # monitor 1, PNG, no cursor, no sound, into the history, the text mark only
            task_line("自动截图", "0|1|3|0|0|1|2", "0", "", DUE, "每天九点截图"),
            # a later task, so that the test knows when 9:00:00 is well past
            task_line("播放WAV音频", "chime.wav", "0", "", LATER, "之后"),
        ], config=config)
        self.wait_runs(p, 2)
        folder = p.home / SHOTS / TASK_SHOTS
        shots = sorted(folder.iterdir())
        self.assertEqual([f.name for f in shots], ["定时截图20261214_090000.png"], p.describe())
        shot = shots[0]
        self.assertEqual(history_entries(p.home), [str(shot)])
        self.assertEqual(p.state()["captures"], 0, "a task is not an interactive capture")

        # What the renderer draws with the same look, the text mark switched on.
        folder = s.tmp / "render"
        folder.mkdir()
        text = (p.home / "config.ini").read_bytes().decode("gb18030")
        for key, value in (("isWM", "True"), ("isMarkPic", "False"), ("isMarkText", "True"), ("isMarkDate", "False")):
            text = re.sub(rf"(?m)^{key}=.*$", f"{key}={value}", text)
        (folder / "config.ini").write_bytes(text.encode("gb18030"))
        expected = folder / "expected.png"
        r = s.run([str(RENDER), str(folder / "config.ini"), str(screen), str(expected), "2026-12-14T09:00"], timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertGreater(self.differing(s, screen, shot), 1000, "no mark on the capture")
        self.assertEqual(self.differing(s, expected, shot), 0, "the capture is not the screen with the task's mark")

    @staticmethod
    def differing(s, a, b):
        """Pixels that differ below the top 40 rows, where the tray panel gets the program's icon after
        the screen was taken."""
        crops = []
        for path in (a, b):
            crop = s.tmp / f"crop-{len(crops)}-{path.stem}.png"
            s.run(["convert", str(path), "-crop", "1920x1040+0+40", "+repage", str(crop)], check=True, timeout=60)
            crops.append(crop)
        r = s.run(["compare", "-metric", "AE", str(crops[0]), str(crops[1]), "null:"], timeout=60)
        return int(float(r.stderr.split()[0]))

    def test_a_shut_down_task_is_recorded_once_and_runs_nothing(self):
        s = self.session()
        env, record, ran = self.recording_env(s)
        p = self.start_with_tasks(s, [
            task_line("关机", "", "3", "", DUE, "关机一次"),
            task_line("访问网址", "http://127.0.0.1:9/after", "0", "", LATER, "之后"),
        ], env=env)
        self.wait_runs(p, 2)
        requests = [json.loads(line) for line in record.read_text().splitlines()]
        self.assertEqual(requests, [{"start": "systemctl", "arguments": ["poweroff"], "folder": ""},
                                    {"open": "http://127.0.0.1:9/after"}])
        self.assertFalse(ran.exists(), "a systemctl was run")
        # The once task switched itself off in the file.
        self.assertEqual(stored_lines(p.home)[1].split("\n")[-1], "False")
        self.assertTrue(p.alive(), p.describe())

    def test_a_command_line_reaches_the_program_word_for_word_without_a_shell(self):
        s = self.session()
        victim = s.tmp / "victim"
        victim.mkdir()
        (victim / "keep").write_text("keep")
        canary = s.tmp / "canary"
        out = s.tmp / "argv.json"
        program = s.tmp / "show args"
        program.write_text(f"#!/usr/bin/env python3\nimport json, os, sys\n"
                           f"open({str(out)!r} + '.part', 'w').write(json.dumps(sys.argv[1:]))\n"
                           f"os.rename({str(out)!r} + '.part', {str(out)!r})\n")
        program.chmod(program.stat().st_mode | stat.S_IXUSR)
        line = (f"'{program}' \"two words\" 'say \"hi\"' \"; rm -rf {victim}\" ; touch {canary} "
                f"'$(touch {canary})'")
        p = self.start_with_tasks(s, [task_line("程序/命令行", line, "0", "", DUE, "参数")])
        self.wait_runs(p, 1)
        self.assertTrue(s.wait_for(out.exists, 20), "the program did not run")
        self.assertEqual(json.loads(out.read_text()),
                         ["two words", 'say "hi"', f"; rm -rf {victim}", ";", "touch", str(canary),
                          f"$(touch {canary})"])
        self.assertTrue((victim / "keep").exists())
        self.assertFalse(canary.exists())

    def test_a_damaged_task_file_keeps_every_good_task(self):
        s = self.session()
        env, record, ran = self.recording_env(s)
        good = [
            task_line("自动截图", "0|0|3|0|1|1|0", "10", "1|0", "0:00:00|23:59:59", "定时自动截图", enabled=False),
            task_line("访问网址", "http://127.0.0.1:9/once", "3", "", DUE, "一次"),
            task_line("程序/命令行", "PictolyUpdate.exe", "1", "2", "10:20:30", "检查新版本"),
            task_line("运行屏保", "", "2", "28", "23:00:00", "两行|名字", enabled=False),
        ]
        garbage = random.Random(17).randbytes(400)
        raw = task_file(good[:2]) + garbage + b"\r\n" + "".join(l + "\r\n" for l in good[2:]).encode("gb18030")
        p = self.start_with_tasks(s, [], raw=raw, env=env)
        self.assertIsNotNone(p.wait_state(lambda st: st.get("tasks") == 4, 10), "not the 4 good tasks\n" + p.describe())
        self.wait_runs(p, 1)  # the once task switched itself off: the list was saved
        self.assertTrue(s.wait_for(lambda: stored_lines(p.home)[2].endswith("False"), 10))
        lines = stored_lines(p.home)
        self.assertEqual(lines[0], HEADER)
        self.assertEqual(lines[1:-1], [good[0], good[1][:-len("True")] + "False", good[2], good[3]])
        self.assertEqual(lines[-1], "")


if __name__ == "__main__":
    unittest.main()
