/*
 * Hashes with an OpenSSL EVP context held behind an untyped pointer; the context is set up again
 * after each result, so one Stream can hash several inputs in turn. fileMatches reads the file in
 * 1 MiB pieces and compares lower-case hex.
 */
#include "updater/Sha256Check.h"

#include <QFile>

#include <openssl/evp.h>

namespace pictoly::sha256 {

namespace {
constexpr qsizetype kHexDigits = 64;
constexpr qint64 kFileChunk = 1 << 20;
}  // namespace

Stream::Stream() : m_context(EVP_MD_CTX_new()) {
  reset();
}

Stream::~Stream() {
  EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_context));
}

void Stream::reset() {
  EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(m_context), EVP_sha256(), nullptr);
}

void Stream::add(const char* data, qsizetype size) {
  EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(m_context), data, static_cast<size_t>(size));
}

QByteArray Stream::hex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(m_context), digest, &length);
  // Finalising ends the context's digest; reset makes the next add() start a new hash.
  reset();
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex();
}

QByteArray parsePublished(const QByteArray& text) {
  const QByteArray trimmed = text.trimmed();
  qsizetype end = 0;
  while (end < trimmed.size() && !QChar::isSpace(static_cast<uchar>(trimmed[end]))) ++end;
  const QByteArray word = trimmed.left(end).toLower();
  if (word.size() != kHexDigits) return {};
  for (const char c : word) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
  }
  return word;
}

bool fileMatches(const QString& path, const QByteArray& published) {
  if (published.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  Stream hash;
  while (!file.atEnd()) {
    const QByteArray chunk = file.read(kFileChunk);
    // An empty read before the end means a read error, which never counts as a match.
    if (chunk.isEmpty()) return false;
    hash.add(chunk);
  }
  return hash.hex() == published;
}

}  // namespace pictoly::sha256
