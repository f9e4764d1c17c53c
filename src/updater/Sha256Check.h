#pragma once

#include <QByteArray>
#include <QString>

namespace pictoly::sha256 {

// SHA-256 over bytes given in pieces, with the platform's crypto library (several times faster than
// QCryptographicHash's own code, which cannot keep up with a local download).
class Stream {
 public:
  Stream();
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  void reset();
  void add(const char* data, qsizetype size);
  void add(const QByteArray& data) { add(data.constData(), data.size()); }
  // Lower-case hex of everything added since the last reset.
  QByteArray hex();

 private:
  void* m_context;
};

// The hash a server publishes beside a file: the first word of the text ("<hex>" or the
// "<hex>  <name>" line of sha256sum), 64 hex digits in either case. Empty when the text holds none.
QByteArray parsePublished(const QByteArray& text);

// True when the file at `path` can be read and its SHA-256 equals `published` (as parsePublished gives).
bool fileMatches(const QString& path, const QByteArray& published);

}  // namespace pictoly::sha256
