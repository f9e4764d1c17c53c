#pragma once

#include "settings/IniDocument.h"

#include <QString>
#include <optional>
#include <vector>

namespace pictoly {

// One profile file on disk. Nothing is cached: every read reads the file and every write that changes
// a value rewrites it whole (crash-safe, through "<file>.bak") before returning, so another program sharing the file
// sees each change and its own changes are seen by the next read. A missing or unreadable file reads like a file
// without the key; a write to a file that exists but cannot be read fails rather than replace what it could not see.
class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& path() const { return m_path; }
  bool exists() const;

  QString read(const QString& section, const QString& key, const QString& fallback, WriteBack writeBack) const;
  bool write(const QString& section, const QString& key, const QString& value) const;
  bool hasSection(const QString& section) const;

  // The file as it is now (empty when missing or unreadable).
  IniDocument load() const;

  // Many reads against one parse of the file, for start-up. Reads follow the same rules and see the
  // session's own write-backs and writes. The writes are kept as a list and applied to a fresh read of
  // the file by commit(), so a change another program made meanwhile is kept. The destructor commits
  // what is still pending.
  class Session {
   public:
    explicit Session(const IniFile& file);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    QString read(const QString& section, const QString& key, const QString& fallback, WriteBack writeBack);
    void write(const QString& section, const QString& key, const QString& value);
    // Writes the file once when anything was written; true when nothing was pending or the write worked.
    bool commit();
    // Forgets what is pending for a key: the file has had a newer value since.
    void forget(const QString& section, const QString& key);

   private:
    struct Write {
      QString section;
      QString key;
      QString value;
    };
    void record(const QString& section, const QString& key, const QString& value);

    QString m_path;  // the file is opened afresh by commit()
    IniDocument m_document;
    std::vector<Write> m_pending;
  };

 private:
  // Nothing when the file exists but cannot be read (a write must not replace it).
  std::optional<IniDocument> loadForWrite() const;
  // Rewrites the file unless `document` serialises as `before` did: a write of the values the file
  // already holds (the version numbers at each start) costs no rewrite and no flush to disk.
  bool saveChanged(const QByteArray& before, const IniDocument& document) const;

  QString m_path;
};

}  // namespace pictoly
