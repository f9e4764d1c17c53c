/*
 * Gives the view thumbnails without blocking it. thumbnail() answers from a byte-limited cache
 * keyed by path while the file's modification time and size still match. Otherwise it starts one
 * background read per path, tracked in m_pending. The worker posts the scaled image back to the
 * object's thread, where arrived() caches it and emits ready(), so the view asks again.
 */
#include "history/HistoryThumbnails.h"

#include <QFileInfo>
#include <QImageReader>

namespace pictoly {

HistoryThumbnails::HistoryThumbnails(QSize box, QObject* parent) : QObject(parent), m_box(box) {
  m_cache.setMaxCost(kCacheBytes);
  // Reads are disk-bound: two at a time keep the disk busy without taking every core.
  m_pool.setMaxThreadCount(2);
}

HistoryThumbnails::~HistoryThumbnails() {
  // Queued reads are dropped and running ones are waited for, so no read is still under way once
  // the object is gone.
  m_pool.clear();
  m_pool.waitForDone();
}

HistoryThumbnails::Stamp HistoryThumbnails::stampOf(const QString& path) {
  const QFileInfo info(path);
  // A path that is no regular file gets the default stamp with bytes -1, which thumbnail() takes
  // as nothing to read.
  if (!info.isFile()) return {};
  return {info.lastModified().toMSecsSinceEpoch(), info.size()};
}

QPixmap HistoryThumbnails::thumbnail(const QString& path) {
  const Stamp stamp = stampOf(path);
  // A cached entry whose stamp differs, because the file was rewritten, is passed over and the
  // file read again.
  if (const Entry* entry = m_cache.object(path); entry && entry->stamp == stamp) return entry->pixmap;
  if (m_pending.contains(path) || stamp.bytes < 0) return {};
  m_pending.insert(path);
  ++m_readsStarted;
  const QSize box = m_box;
  // The path, the stamp and the box are copied into the task. The stamp taken now is stored with
  // the result.
  m_pool.start([this, path, stamp, box] {
    const QImage image = read(path, box);
    QMetaObject::invokeMethod(
        this, [this, path, stamp, image] { arrived(path, stamp, image); }, Qt::QueuedConnection);
  });
  return {};
}

void HistoryThumbnails::arrived(const QString& path, Stamp stamp, const QImage& image) {
  m_pending.remove(path);
  auto* entry = new Entry{stamp, QPixmap::fromImage(image)};
  // The cost is the image's byte size but at least 1, so a null image from an unreadable file is
  // still cached and not read again on every request.
  const qint64 cost = std::max<qint64>(1, qint64(image.sizeInBytes()));
  m_cache.insert(path, entry, cost);
  emit ready();
}

QImage HistoryThumbnails::read(const QString& path, QSize box) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid() && (full.width() > box.width() || full.height() > box.height()))
    reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  QImage image = reader.read();
  // Readers that cannot scale while decoding give the full image: scale it here.
  if (!image.isNull() && (image.width() > box.width() || image.height() > box.height()))
    image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

}  // namespace pictoly
