#pragma once

#include <QString>

namespace pictoly::download {

// A download of fewer bytes than this is an error page or a cut transfer, not the file.
inline constexpr qint64 kMinimumBytes = 10240;
// The one size a good skin library has.
inline constexpr qint64 kSkinLibrarySize = 92160;

// The update program is accepted when more than kMinimumBytes arrived.
bool isUpdateProgramAccepted(qint64 bytesArrived);
// The skin library file at `path` is usable: present and exactly kSkinLibrarySize bytes long.
bool isSkinLibraryIntact(const QString& path);
// A downloaded skin library is accepted when more than kMinimumBytes arrived and the file is intact.
bool isSkinLibraryAccepted(qint64 bytesArrived, const QString& path);

}  // namespace pictoly::download
