/*
 * Tests HistoryStore against a temporary folder from HistoryWorld: loading History.dat through
 * HistoryLoader with filters, appending, removing, clearing, writing unsaved copies, and surviving
 * damaged files. The store is built lazily, and restart() drops it so the next store() call acts
 * as a new program run over the same files. HistoryWorld helpers create capture files and read or
 * write the history file. historyOnDisk gives the file order, oldest first, while loaders return
 * rows newest first.
 */
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>

#include "HistoryWorld.h"
#include "codecs/ImageCodecs.h"
#include "common/Gb18030.h"
#include "common/SafeFile.h"
#include "history/HistoryRecording.h"
#include "history/HistoryRules.h"

namespace pictoly::test {
namespace {

class HistoryStoreTest : public HistoryWorld {
 protected:
  // Builds the store on first use with the fixture's clock, so date filters see the same "now" as
  // the test. The same instance is reused until restart().
  HistoryStore& store() {
    if (!m_store) m_store = std::make_unique<HistoryStore>(historyDat(), unsavedDir(), m_clock);
    return *m_store;
  }
  // A new run of the program: a fresh store over the same folder.
  void restart() { m_store.reset(); }

  // A small solid-colour image whose size and pixel the unsaved-copy test checks after reading it
  // back.
  QImage image() const {
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    return picture;
  }

  std::unique_ptr<HistoryStore> m_store;
};

// Loading a missing history file leaves behind an empty one instead of failing.
TEST_F(HistoryStoreTest, MissingFileGivesEmptyListAndLeavesAnEmptyFile) {
  EXPECT_TRUE(loadAll(store().startLoading(kFilterAll)).isEmpty());
  EXPECT_TRUE(QFile::exists(historyDat()));
  EXPECT_EQ(QFileInfo(historyDat()).size(), 0);
}

// Spaces around an added path are trimmed before it is stored. Rows come back newest first, with
// name, .jpg icon index 4 and the file's own modification time.
TEST_F(HistoryStoreTest, RoundTripNewestFirst) {
  const QString a = makeCapture(QStringLiteral("a.png"));
  const QString b = makeCapture(QStringLiteral("截图 b.jpg"));
  EXPECT_TRUE(loadAll(store().startLoading(kFilterAll)).isEmpty());
  EXPECT_TRUE(store().addHistoryEntry(a));
  EXPECT_TRUE(store().addHistoryEntry(QStringLiteral("  ") + b + QStringLiteral(" ")));
  EXPECT_EQ(historyOnDisk(), (QStringList{a, b}));

  restart();
  HistoryLoader loader = store().startLoading(kFilterAll);
  const std::vector<HistoryRow> rows = loader.next(10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].path, b);
  EXPECT_EQ(rows[0].fileName, QStringLiteral("截图 b.jpg"));
  EXPECT_EQ(rows[0].iconIndex, 4);
  EXPECT_EQ(rows[0].modified, QFileInfo(b).lastModified());
  EXPECT_EQ(rows[1].path, a);
  EXPECT_TRUE(loader.atEnd());
}

// Loading only filters what it returns. The next add rewrites the file from the in-memory list, so
// the deleted path and its duplicate vanish from disk.
TEST_F(HistoryStoreTest, DeletedFilesAreDroppedAtTheNextWrite) {
  const QString kept = makeCapture(QStringLiteral("kept.png"));
  const QString gone = makeCapture(QStringLiteral("gone.png"));
  writeHistory({gone, kept, gone});
  QFile::remove(gone);

  EXPECT_EQ(loadAll(store().startLoading(kFilterAll)), QStringList{kept});
  EXPECT_EQ(historyOnDisk(), (QStringList{gone, kept, gone}));  // loading alone writes nothing

  const QString added = makeCapture(QStringLiteral("new.png"));
  store().addHistoryEntry(added);
  EXPECT_EQ(historyOnDisk(), (QStringList{kept, added}));
}

// An added path is written as given even if no file exists there; only listing checks existence.
TEST_F(HistoryStoreTest, MissingPathIsWrittenButNotListed) {
  const QString real = makeCapture(QStringLiteral("real.png"));
  const QString missing = capturePath(QStringLiteral("never.png"));
  loadAll(store().startLoading(kFilterAll));
  store().addHistoryEntry(real);
  store().addHistoryEntry(missing);
  EXPECT_EQ(historyOnDisk(), (QStringList{real, missing}));
  EXPECT_EQ(loadAll(store().startLoading(kFilterAll)), QStringList{real});
}

// Before the first load completes, adds are appended to the file so unseen entries are kept. The
// loader then yields the 21 entries it started with minus the 3 already taken, which is 18, and
// not the newly added one.
TEST_F(HistoryStoreTest, WriteBeforeTheFirstLoadFinishesKeepsTheFile) {
  QStringList paths;
  for (int i = 0; i < 20; ++i) paths.append(makeCapture(QStringLiteral("%1.png").arg(i)));
  writeHistory(paths);

  // Add before any load, then during a load that has only seen the newest few entries.
  store().addHistoryEntry(paths[0]);
  EXPECT_EQ(historyOnDisk(), paths + QStringList{paths[0]});
  restart();
  HistoryLoader loader = store().startLoading(kFilterAll);
  loader.next(3);
  store().addHistoryEntry(paths[1]);
  EXPECT_EQ(historyOnDisk(), paths + QStringList({paths[0], paths[1]}));
  // The loader still delivers the rest of what it started with.
  EXPECT_EQ(loadAll(std::move(loader)).size(), 21 - 3);
}

// Only the first load reads the file. Later loads reuse the in-memory list, so outside edits go
// unseen.
TEST_F(HistoryStoreTest, LaterLoadsDoNotRebuildTheList) {
  const QString a = makeCapture(QStringLiteral("a.png"));
  const QString b = makeCapture(QStringLiteral("b.png"));
  writeHistory({a});
  loadAll(store().startLoading(kFilterAll));
  writeHistory({a, b});  // changed behind the program's back
  EXPECT_EQ(loadAll(store().startLoading(kFilterAll)), QStringList{a});
  EXPECT_EQ(store().entries(), QStringList{a});
}

// The future file has age 0 and so shows under Today, newest first. The first load was filtered,
// yet entries() still holds all five paths.
TEST_F(HistoryStoreTest, FiltersByModificationDate) {
  const QDateTime now = m_clock.now();
  const QString today = makeCapture(QStringLiteral("today.png"), now.addSecs(-3600));
  const QString yesterday = makeCapture(QStringLiteral("yesterday.png"), now.addDays(-1));
  const QString week = makeCapture(QStringLiteral("week.png"), now.addDays(-7));
  const QString older = makeCapture(QStringLiteral("older.png"), now.addDays(-8));
  const QString future = makeCapture(QStringLiteral("future.png"), now.addDays(3));
  writeHistory({older, week, yesterday, today, future});

  EXPECT_EQ(loadAll(store().startLoading(kFilterToday)), (QStringList{future, today}));
  EXPECT_EQ(loadAll(store().startLoading(kFilterPastWeek)), (QStringList{yesterday, week}));
  EXPECT_EQ(loadAll(store().startLoading(kFilterEarlier)), QStringList{older});
  EXPECT_EQ(loadAll(store().startLoading(kFilterAll)).size(), 5);
  // The first load was filtered, yet the in-memory list holds every existing entry.
  EXPECT_EQ(store().entries(), (QStringList{older, week, yesterday, today, future}));
}

// One call removes every line equal to the path and emits one entryRemoved signal. The image file
// itself stays.
TEST_F(HistoryStoreTest, RemovingDeletesEveryEqualLine) {
  const QString a = makeCapture(QStringLiteral("a.png"));
  const QString b = makeCapture(QStringLiteral("b.png"));
  writeHistory({a, b, a});
  EXPECT_EQ(loadAll(store().startLoading(kFilterAll)), (QStringList{a, b, a}));
  QSignalSpy removed(&store(), &HistoryStore::entryRemoved);
  EXPECT_TRUE(store().delSelectedHist(a));
  EXPECT_EQ(historyOnDisk(), QStringList{b});
  EXPECT_EQ(loadAll(store().startLoading(kFilterAll)), QStringList{b});
  EXPECT_EQ(removed.count(), 1);
  EXPECT_TRUE(QFile::exists(a));
}

// Clearing removes the history file and its .bak but no images. A new run then starts with an
// empty file.
TEST_F(HistoryStoreTest, ClearingDeletesTheFileAndNoImage) {
  const QString a = makeCapture(QStringLiteral("a.png"));
  loadAll(store().startLoading(kFilterAll));
  store().addHistoryEntry(a);
  const QString unsaved = store().saveUnsavedCopy(image());
  store().addHistoryEntry(unsaved);
  // A leftover .bak from an interrupted write must not bring the history back.
  writeRaw(safefile::bakPath(historyDat()), historyfile::serialize({a}));

  QSignalSpy cleared(&store(), &HistoryStore::cleared);
  EXPECT_EQ(store().clear(), HistoryStore::ClearResult::Done);
  EXPECT_EQ(cleared.count(), 1);
  EXPECT_FALSE(QFile::exists(historyDat()));
  EXPECT_FALSE(QFile::exists(safefile::bakPath(historyDat())));
  EXPECT_TRUE(QFile::exists(a));
  EXPECT_TRUE(QFile::exists(unsaved));
  EXPECT_TRUE(loadAll(store().startLoading(kFilterAll)).isEmpty());

  restart();
  EXPECT_TRUE(loadAll(store().startLoading(kFilterAll)).isEmpty());
  EXPECT_EQ(QFileInfo(historyDat()).size(), 0);
}

TEST_F(HistoryStoreTest, ClearingInAFolderWithoutWriteAccessSaysSo) {
  // Root ignores folder permissions, so the check would not hold there.
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  loadAll(store().startLoading(kFilterAll));
  store().addHistoryEntry(makeCapture(QStringLiteral("a.png")));
  // A folder without write access makes clear() report AccessDenied. Write access is restored so
  // the temporary folder can be removed.
  QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_EQ(store().clear(), HistoryStore::ClearResult::AccessDenied);
  QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Numbering starts at 1 and skips names that already exist, leaving their bytes untouched. After
// restart the counter begins again, so 1 to 4 are taken and the first free name is 5.
TEST_F(HistoryStoreTest, UnsavedCopiesSkipTakenNames) {
  QDir().mkpath(unsavedDir());
  writeRaw(unsavedDir() + QStringLiteral("未保存截图_2.bmp"), "taken");
  writeRaw(unsavedDir() + QStringLiteral("未保存截图_3.bmp"), "taken");

  EXPECT_EQ(store().saveUnsavedCopy(image()), unsavedDir() + QStringLiteral("未保存截图_1.bmp"));
  EXPECT_EQ(store().saveUnsavedCopy(image()), unsavedDir() + QStringLiteral("未保存截图_4.bmp"));
  EXPECT_EQ(readRaw(unsavedDir() + QStringLiteral("未保存截图_2.bmp")), QByteArray("taken"));
  const QImage back = loadImageFile(unsavedDir() + QStringLiteral("未保存截图_4.bmp"), qRgb(255, 255, 255));
  EXPECT_EQ(back.size(), QSize(5, 4));
  EXPECT_EQ(back.pixel(2, 2), qRgb(10, 200, 30));

  // The counter starts over in each run; the names of the last run are taken now.
  restart();
  EXPECT_EQ(store().saveUnsavedCopy(image()), unsavedDir() + QStringLiteral("未保存截图_5.bmp"));
}

// The Unsaved folder is created on the first save. A null image gives an empty path instead of a
// file.
TEST_F(HistoryStoreTest, UnsavedCopyFolderCreatedAndFailureGivesEmpty) {
  EXPECT_FALSE(QFile::exists(unsavedDir()));
  EXPECT_FALSE(store().saveUnsavedCopy(image()).isEmpty());
  EXPECT_TRUE(store().saveUnsavedCopy(QImage()).isEmpty());
}

// recordFileOutput joins the decision with the store: only the cancelled Always case and the saved
// SavedOnly case add entries. That makes two entryAdded signals, the first carrying the copy's
// path.
TEST_F(HistoryStoreTest, RecordingAFileOutput) {
  loadAll(store().startLoading(kFilterAll));
  const QString saved = makeCapture(QStringLiteral("saved.png"));
  QSignalSpy added(&store(), &HistoryStore::entryAdded);

  // Always, cancelled: the copy in Unsaved/ becomes the entry.
  const QString copy = HistoryRecording::recordFileOutput(store(), kHistRecAlways, {}, image());
  EXPECT_EQ(copy, unsavedDir() + QStringLiteral("未保存截图_1.bmp"));
  // Saved only, cancelled: nothing, and nothing in Unsaved/.
  EXPECT_TRUE(HistoryRecording::recordFileOutput(store(), kHistRecSavedOnly, {}, image()).isEmpty());
  EXPECT_EQ(QDir(unsavedDir()).entryList(QDir::Files).size(), 1);
  // Unsaved only, saved: nothing.
  EXPECT_TRUE(HistoryRecording::recordFileOutput(store(), kHistRecUnsavedOnly, saved, image()).isEmpty());
  EXPECT_EQ(HistoryRecording::recordFileOutput(store(), kHistRecSavedOnly, saved, image()), saved);

  EXPECT_EQ(historyOnDisk(), (QStringList{copy, saved}));
  ASSERT_EQ(added.count(), 2);
  EXPECT_EQ(added.at(0).at(0).toString(), copy);
}

// Damaged History.dat files: load without crashing, keep every readable entry, lose none of them at
// the next write.
class DamagedHistoryTest : public HistoryStoreTest {
 protected:
  // Five captures with multi-byte names, so damage can fall inside a character's encoding.
  void SetUp() override {
    for (int i = 0; i < 5; ++i) m_paths.append(makeCapture(QStringLiteral("截图_%1.png").arg(i)));
  }
  // The readable paths are in file order, so loading must return them reversed. After one add, the
  // file holds exactly those paths plus the new one, so no readable entry is lost.
  void expectKeptAfterAdd(const QStringList& readable) {
    EXPECT_EQ(loadAll(store().startLoading(kFilterAll)), QStringList(readable.rbegin(), readable.rend()));
    const QString added = makeCapture(QStringLiteral("added.png"));
    EXPECT_TRUE(store().addHistoryEntry(added));
    EXPECT_EQ(historyOnDisk(), readable + QStringList{added});
  }
  QStringList m_paths;
};

// A fixed seed makes the noise the same on every run. No entry is expected to survive.
TEST_F(DamagedHistoryTest, RandomBytes) {
  QRandomGenerator random(7);
  QByteArray noise(4096, Qt::Uninitialized);
  for (char& c : noise) c = char(random.bounded(256));
  writeRaw(historyDat(), noise);
  expectKeptAfterAdd({});
}

// Each path follows a line of random bytes, and the whole buffer is passed through
// historyfile::scramble like a real file. All five paths must still be recovered.
TEST_F(DamagedHistoryTest, RandomBytesBetweenEntries) {
  QRandomGenerator random(11);
  QByteArray plain;
  for (const QString& path : m_paths) {
    QByteArray noise(int(random.bounded(1, 64)), Qt::Uninitialized);
    for (char& c : noise) c = char(random.bounded(256));
    plain += noise + "\r\n" + gb18030::encode(path) + "\r\n";
  }
  writeRaw(historyDat(), historyfile::scramble(plain));
  expectKeptAfterAdd(m_paths);
}

TEST_F(DamagedHistoryTest, EmptyFile) {
  writeRaw(historyDat(), {});
  expectKeptAfterAdd({});
}

TEST_F(DamagedHistoryTest, CutInTheMiddle) {
  const QByteArray whole = historyfile::serialize(m_paths);
  // Cut inside the third path's second Chinese character.
  const qsizetype cut = historyfile::serialize(m_paths.mid(0, 2)).size() + gb18030::encode(m_paths[2]).size() - 9;
  // The half-written third entry is dropped, not kept in part; only the first two survive the next
  // write.
  writeRaw(historyDat(), whole.left(cut));
  expectKeptAfterAdd(m_paths.mid(0, 2));
}

// A write-only file cannot be read, so the load is empty. The add then refuses to write instead of
// replacing the file, and the file's contents are unchanged once read access returns.
TEST_F(DamagedHistoryTest, UnreadableFileIsNeverOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  writeHistory(m_paths);
  QFile::setPermissions(historyDat(), QFileDevice::WriteOwner);
  EXPECT_TRUE(loadAll(store().startLoading(kFilterAll)).isEmpty());
  EXPECT_FALSE(store().addHistoryEntry(m_paths[0]));
  QFile::setPermissions(historyDat(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(historyOnDisk(), m_paths);
}

}  // namespace
}  // namespace pictoly::test
