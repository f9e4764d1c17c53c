#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

namespace pictoly {

// Thumbnails of captured images for the history's large-icon view. A request answers at once from
// the cache when the file is unchanged (same modification time and size); otherwise it queues one
// read at reduced size on a worker thread and answers with nothing, and ready() follows when the read
// is in. Only what the view asks for (the visible rows) is ever read.
class HistoryThumbnails final : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kCacheBytes = 64 * 1024 * 1024;

  explicit HistoryThumbnails(QSize box, QObject* parent = nullptr);
  ~HistoryThumbnails() override;  // drops the queued reads and waits for the running ones

  QSize box() const { return m_box; }
  // The thumbnail of the file as it is now; null while it is being read or when it is no image.
  QPixmap thumbnail(const QString& path);
  // Reads waiting or running.
  int pendingReads() const { return static_cast<int>(m_pending.size()); }
  // Reads started since construction: what the view's requests cost.
  int readsStarted() const { return m_readsStarted; }

  // The worker's job: the image at `path` read scaled down to fit `box` (never up); null when it
  // cannot be read.
  static QImage read(const QString& path, QSize box);

 signals:
  void ready();

 private:
  struct Stamp {
    qint64 modifiedMs = 0;
    qint64 bytes = -1;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    Stamp stamp;
    QPixmap pixmap;  // null: the file is no readable image
  };
  static Stamp stampOf(const QString& path);
  void arrived(const QString& path, Stamp stamp, const QImage& image);

  QSize m_box;
  QCache<QString, Entry> m_cache;  // by path; the stamp tells whether the entry still fits the file
  QSet<QString> m_pending;
  QThreadPool m_pool;
  int m_readsStarted = 0;
};

}  // namespace pictoly
