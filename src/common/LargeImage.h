#pragma once

#include <QImage>

namespace pictoly {

// A new image for a whole-picture result (a transform, a long web page). A big one is backed by huge pages where the
// system offers them: its first touch then costs a few page faults instead of one per 4 KB (a 67 MB result took about
// 300 ms of faults in a VM, 9 ms on huge pages). Small images are ordinary ones.
QImage newLargeImage(QSize size, QImage::Format format);

}  // namespace pictoly
