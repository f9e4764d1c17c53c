#pragma once

#include <QByteArray>
#include <QString>

// Image files are written beside their target under a unique temporary name and renamed over it when complete,
// so a failed write leaves no partial file and an existing file keeps its old contents.
namespace pictoly::atomicfile {

// 0 on success, otherwise the errno of the step that failed (EINVAL for an empty path).
int write(const QString& path, const QByteArray& contents);

// Whether `fileName` is one of the temporary names write() uses (".<target>.<random>.part").
bool isTemporaryName(const QString& fileName);

// Removes the temporary files a killed write left in `folder`; those of writes still under way (locked)
// stay. The number removed.
int removeStaleTemporaries(const QString& folder);

}  // namespace pictoly::atomicfile
