#pragma once

#include <QString>

namespace pictoly {

// A name from the server or the command line as a plain file name inside one folder: only its last
// path component (after '/' or '\'), without control characters and blanks around it. Empty when
// nothing usable is left ("", ".", "..", "a/").
QString plainFileName(const QString& name);

}  // namespace pictoly
