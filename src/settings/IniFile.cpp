/*
 * Reads and writes one profile file through IniDocument. Single calls parse the file afresh each
 * time, while a Session keeps one parse for many reads plus a list of writes. Every write goes
 * through loadForWrite, which gives no document when the file exists but cannot be read, and then
 * through saveChanged, which compares the serialised text before and after. Session::commit
 * replays its pending writes on a fresh parse, and the destructor calls commit.
 */
#include "settings/IniFile.h"

#include "common/SafeFile.h"

#include <QFileInfo>

namespace pictoly {

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::exists() const {
  return QFileInfo::exists(m_path);
}

IniDocument IniFile::load() const {
  const auto bytes = safefile::read(m_path);
  return bytes ? IniDocument::parse(*bytes) : IniDocument();
}

std::optional<IniDocument> IniFile::loadForWrite() const {
  if (const auto bytes = safefile::read(m_path)) return IniDocument::parse(*bytes);
  // The read failed but the file is there, so no document is returned and no write can replace
  // contents it never saw.
  if (QFileInfo::exists(m_path)) return std::nullopt;
  return IniDocument();
}

bool IniFile::saveChanged(const QByteArray& before, const IniDocument& document) const {
  const QByteArray after = document.serialise();
  // Skipping needs both equal text and an existing file, so a missing file is always written.
  if (after == before && exists()) return true;
  return safefile::write(m_path, after).ok();
}

QString IniFile::read(const QString& section, const QString& key, const QString& fallback, WriteBack writeBack) const {
  Session session(*this);
  return session.read(section, key, fallback, writeBack);
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const {
  auto document = loadForWrite();
  if (!document) return false;
  const QByteArray before = document->serialise();
  document->setValue(section, key, value);
  return saveChanged(before, *document);
}

bool IniFile::hasSection(const QString& section) const {
  return load().hasSection(section);
}

// Parses the file once here; a missing or unreadable file gives an empty document.
IniFile::Session::Session(const IniFile& file) : m_path(file.path()), m_document(file.load()) {}

IniFile::Session::~Session() {
  commit();
}

QString IniFile::Session::read(const QString& section, const QString& key, const QString& fallback,
                               WriteBack writeBack) {
  // The write-back happens only when the key is missing or empty, and it stores the uncut
  // fallback. record also puts it into m_document, so later reads in this session see it.
  if (writeBack == WriteBack::Yes && !m_document.hasValue(section, key)) record(section, key, fallback);
  return m_document.read(section, key, fallback);
}

void IniFile::Session::write(const QString& section, const QString& key, const QString& value) {
  record(section, key, value);
}

void IniFile::Session::record(const QString& section, const QString& key, const QString& value) {
  m_document.setValue(section, key, value);
  m_pending.push_back({section, key, value});
}

void IniFile::Session::forget(const QString& section, const QString& key) {
  // Matching ignores case, the same as the document's look-up.
  std::erase_if(m_pending, [&](const Write& w) {
    return w.section.compare(section, Qt::CaseInsensitive) == 0 && w.key.compare(key, Qt::CaseInsensitive) == 0;
  });
}

bool IniFile::Session::commit() {
  if (m_pending.empty()) return true;
  std::vector<Write> pending;
  // Swapping empties m_pending first, so a second commit (for example the destructor's, after an
  // explicit one) finds nothing and returns true.
  pending.swap(m_pending);
  const IniFile file(m_path);
  auto document = file.loadForWrite();
  if (!document) return false;
  const QByteArray before = document->serialise();
  // Writes are applied in recorded order, so a later write of the same key wins.
  for (const Write& w : pending) document->setValue(w.section, w.key, w.value);
  return file.saveChanged(before, *document);
}

}  // namespace pictoly
