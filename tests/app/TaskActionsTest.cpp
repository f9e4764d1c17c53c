/*
 * Runs TaskActions against a recording launcher, a recording sound player and a capture callback.
 * It works inside two temporary folders: home as the program folder and bin as a folder on the
 * search path. The tests check that a command line is split into words and resolved to a program
 * without a shell, that some address schemes are opened and others refused, and that a sound file
 * is looked up in the program folder. They also check that the power actions become fixed launcher
 * calls and that a capture task hands its fields on as CaptureParams.
 */
#include "app/TaskActions.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeSoundPlayer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace pictoly;

namespace {

// Creates an empty file. For an executable, the owner gets read and execute permission, and the
// result says whether setting it worked.
bool makeFile(const QString& path, bool executable) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.close();
  // A file that need not be executable counts as made once it is created.
  return !executable || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

// A program folder with a program and a sound file, and a folder on the search path with the update
// program.
struct ActionsWorld {
  QTemporaryDir home;
  QTemporaryDir bin;
  FakeLauncher launcher;
  FakeSoundPlayer sound;
  QList<tasks::CaptureParams> captures;
  // The search path begins with a folder that does not exist, so the lookup must pass over it and
  // find the update program in bin.
  TaskActions actions{{launcher, sound, [this](const tasks::CaptureParams& p) { captures.append(p); },
                       home.path() + u'/', QStringLiteral("/nonexistent:") + bin.path()}};

  ActionsWorld() {
    makeFile(home.filePath("tool"), true);
    makeFile(home.filePath("chime.wav"), false);
    makeFile(bin.filePath("PictolyUpdate"), true);
  }
  // The kind and params vary from case to case. The remaining task fields are fixed and are not
  // checked by these tests.
  void run(const QString& kind, const QString& params) { actions.run({kind, params, "0", {}, "8:00:00", "x", true}); }
};

}  // namespace

// What each kind starts: a program with its words, an address, a sound, or a power action through the
// launcher (so the recording launcher sees it and nothing runs for real).
TEST(TaskActions, EachKindStartsItsAction) {
  struct Case {
    const char* kind;
    const char* params;
    std::optional<ProgramCall> started;  // the program as found: "<home>/" stands for the program folder
    const char* opened;
    const char* played;
  } const cases[] = {
      {"程序/命令行", "tool --now", ProgramCall{"<home>/tool", {"--now"}}, nullptr, nullptr},
      {"程序/命令行", "PictolyUpdate.exe", ProgramCall{"<bin>/PictolyUpdate", {}}, nullptr, nullptr},
      {"程序/命令行", "absent-program-xyz a", std::nullopt, nullptr, nullptr},
      {"程序/命令行", "tool \"unclosed", std::nullopt, nullptr, nullptr},
      {"程序/命令行", "   ", std::nullopt, nullptr, nullptr},
      {"访问网址", "https://example.com/a?b=1", std::nullopt, "https://example.com/a?b=1", nullptr},
      {"访问网址", " HTTP://example.com ", std::nullopt, "http://example.com", nullptr},
      {"访问网址", "https://例子.测试/路径 a", std::nullopt, "https://例子.测试/路径 a", nullptr},
      {"访问网址", "file:///etc/passwd", std::nullopt, nullptr, nullptr},
      {"访问网址", "javascript:alert(1)", std::nullopt, nullptr, nullptr},
      {"访问网址", "www.example.com", std::nullopt, nullptr, nullptr},
      {"访问网址", "http://", std::nullopt, nullptr, nullptr},
      {"播放WAV音频", "chime.wav", std::nullopt, nullptr, "<home>/chime.wav"},
      {"播放WAV音频", "missing.wav", std::nullopt, nullptr, nullptr},
      {"运行屏保", "", ProgramCall{"xdg-screensaver", {"activate"}}, nullptr, nullptr},
      {"关闭监视器", "", ProgramCall{"xset", {"dpms", "force", "off"}}, nullptr, nullptr},
      {"系统待机", "", ProgramCall{"systemctl", {"suspend"}}, nullptr, nullptr},
      {"关机", "", ProgramCall{"systemctl", {"poweroff"}}, nullptr, nullptr},
      {"重启计算机", "", ProgramCall{"systemctl", {"reboot"}}, nullptr, nullptr},
      {"重新启动", "", ProgramCall{"systemctl", {"reboot"}}, nullptr, nullptr},
      {"计算机休眠", "", ProgramCall{"systemctl", {"hibernate"}}, nullptr, nullptr},
      {"关机了", "", std::nullopt, nullptr, nullptr},
  };
  // Each case gets a fresh ActionsWorld, so one case's recordings never carry into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.params);
    ActionsWorld w;
    // Replaces the placeholders with the real temporary paths, e.g. <home>/tool becomes the home
    // folder's path followed by /tool.
    const auto place = [&w](QString text) {
      return text.replace("<home>/", w.home.path() + u'/').replace("<bin>/", w.bin.path() + u'/');
    };
    w.run(QString::fromUtf8(c.kind), QString::fromUtf8(c.params));
    // ASSERT ends the case when the count is wrong, before started[0] is read.
    ASSERT_EQ(w.launcher.started.size(), c.started ? 1 : 0);
    if (c.started) {
      EXPECT_EQ(w.launcher.started[0].program, place(c.started->program));
      EXPECT_EQ(w.launcher.started[0].arguments, c.started->arguments);
    }
    EXPECT_EQ(w.launcher.opened, c.opened ? QList<QUrl>{QUrl(c.opened)} : QList<QUrl>{});
    EXPECT_EQ(w.sound.played, c.played ? QStringList{place(c.played)} : QStringList{});
    // No kind in this table reaches the capture callback.
    EXPECT_TRUE(w.captures.isEmpty());
  }
}

// Shell words: quotes group, and what a shell would run ("; rm -rf", "$(...)", "|") is only text.
TEST(TaskActions, ACommandLineReachesTheProgramWordForWordWithoutAShell) {
  struct Case {
    const char* line;
    QStringList arguments;
  } const cases[] = {
      {R"(tool "two words" 'it''s' plain)", {"two words", "its", "plain"}},
      {R"(tool "say \"hi\" to 'x'" 'a "b" c')", {R"(say "hi" to 'x')", R"(a "b" c)"}},
      {R"(tool "; rm -rf /" ; rm -rf /)", {"; rm -rf /", ";", "rm", "-rf", "/"}},
      {R"(tool $(reboot) `id` a|b >out)", {"$(reboot)", "`id`", "a|b", ">out"}},
  };
  // Each line must start tool from the program folder, with that folder as the working folder, and
  // pass the rest on as literal arguments.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ActionsWorld w;
    w.run(QStringLiteral("程序/命令行"), QString::fromUtf8(c.line));
    ASSERT_EQ(w.launcher.started.size(), 1);
    EXPECT_EQ(w.launcher.started[0].program, w.home.filePath("tool"));
    EXPECT_EQ(w.launcher.started[0].arguments, c.arguments);
    EXPECT_EQ(w.launcher.started[0].workingFolder, w.home.path() + u'/');
  }
}

TEST(TaskActions, ACaptureTaskHandsOverItsParameters) {
  ActionsWorld w;
  // The fields are separated by | and read, by the checks below, as mode 2, the region, format 2,
  // flags 1, 0 and 1, and marks 5.
  w.run(QStringLiteral("自动截图"), QStringLiteral("2|10,20-110,70|2|1|0|1|5"));
  ASSERT_EQ(w.captures.size(), 1);
  const tasks::CaptureParams& p = w.captures[0];
  EXPECT_EQ(p.mode, 2);
  EXPECT_EQ(p.where, "10,20-110,70");
  EXPECT_EQ(p.format, 2);
  EXPECT_TRUE(p.cursor);
  EXPECT_FALSE(p.sound);
  EXPECT_TRUE(p.history);
  EXPECT_EQ(p.marks, 5);
  // A capture task starts no program.
  EXPECT_TRUE(w.launcher.started.isEmpty());
}
