/*
 * Table tests for the drop rules and the capture-choice texts. They cover which dropped text
 * becomes a link and which files count as droppable pictures. They also check how the status,
 * menu, hint and tip strings take in a hotkey or a browser name.
 */
#include "actions/CaptureChoices.h"
#include "output/DropRules.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace pictoly;

TEST(DropRules, OnlyLinksOfTheDesktopsKindsAreOpened) {
  struct Case {
    const char* text;
    const char* link;  // nullptr: ignored
  };
  // Accepted links are trimmed and their scheme lower-cased, so HTTPS becomes https and Ftp
  // becomes ftp; a file link with a host, a bare host name, a javascript link and empty text give
  // no link.
  const Case cases[] = {
      {"  http://example.org/a  ", "http://example.org/a"},
      {"HTTPS://Example.org", "https://example.org"},
      {"mailto:someone@example.org", "mailto:someone@example.org"},
      {"Ftp://host/file", "ftp://host/file"},
      {"file:///tmp/x.png", "file:///tmp/x.png"},
      {"file://host/x.png", nullptr},
      {"www.example.org", nullptr},
      {"javascript:alert(1)", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<QUrl> link = linkFromDroppedText(QString::fromUtf8(c.text));
    if (c.link) {
      ASSERT_TRUE(link.has_value()) << c.text;
      EXPECT_EQ(link->toString(), QString::fromUtf8(c.link)) << c.text;
    } else {
      EXPECT_FALSE(link.has_value()) << c.text;
    }
  }
}

TEST(DropRules, PictureFilesByExtensionThatExist) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    bool accepted;
  };
  // Extensions match regardless of case, as .PNG shows; jfif, tiff and jpe are accepted, while
  // webp, no extension, and .txt after .png are not.
  const Case cases[] = {{"a.PNG", true},   {"b.jfif", true}, {"c.tiff", true},    {"图 片.jpe", true},
                        {"d.webp", false}, {"e", false},     {"f.png.txt", false}};
  for (const Case& c : cases) {
    // The files are created empty, so any name the table accepts passes without picture content.
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(isDroppableImageFile(path), c.accepted) << c.name;
  }
  // A missing file, and a path ending in a slash, are refused even with a picture extension.
  EXPECT_FALSE(isDroppableImageFile(dir.filePath("missing.png")));
  EXPECT_FALSE(isDroppableImageFile(dir.path() + "/folder.png/"));
}

TEST(CaptureChoices, StatusTextAndCaptureEntryNameTheGlobalHotkey) {
  // Empty hotkey text gives its own status text; a given hotkey is set inside a different
  // sentence.
  EXPECT_EQ(choices::defaultStatusText({}), QStringLiteral("按下捕捉按钮进行捕捉"));
  EXPECT_EQ(choices::defaultStatusText(QStringLiteral("<CTRL><SHIFT><C>")),
            QStringLiteral("按下全局捕捉热键<CTRL><SHIFT><C>进行捕捉"));
  EXPECT_EQ(choices::captureMenuCaption(QStringLiteral("<ALT><F5>")), QStringLiteral("捕捉图像(&C)\u3000<ALT><F5>"));
  EXPECT_EQ(choices::pageHint(2), QStringLiteral("热键选项"));
  EXPECT_EQ(choices::modeHint(SnapMode::WebPage),
            QStringLiteral("设置捕捉范围为选定网页，并打开IE浏览器以便后续从中捕捉网页"));
  // The browser name goes into the web-page hint, and the tip adds a second line with the hotkey;
  // the Region hint takes no notice of the browser name.
  EXPECT_EQ(choices::modeButtonTip(SnapMode::WebPage, QStringLiteral("<F6>"), QStringLiteral("Chromium浏览器")),
            QStringLiteral("设置捕捉范围为选定网页，并打开Chromium浏览器以便后续从中捕捉网页\n热键：<F6>"));
  EXPECT_EQ(choices::modeHint(SnapMode::Region, QStringLiteral("Chromium浏览器")),
            QStringLiteral("设置捕捉范围为选定区域"));
}
