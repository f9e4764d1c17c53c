/*
 * Creates the System V shared-memory segment used for grabs, maps it into this process and has the
 * X server attach it over MIT-SHM. The destructor undoes both attachments.
 */
#include "platform/x11/X11ShmSegment.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <cstdlib>

namespace pictoly {

std::unique_ptr<X11ShmSegment> X11ShmSegment::create(xcb_connection_t* c, size_t bytes, bool* serverRefused) {
  if (serverRefused) *serverRefused = false;
  // The size is rounded up to a whole MiB, so a 1920 by 1080 RGB32 grab of 8294400 bytes gets 8
  // MiB.
  const size_t size = (bytes + (1u << 20) - 1) & ~size_t((1u << 20) - 1);
  const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* address = shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {  // NOLINT(performance-no-int-to-ptr): shmat's failure value
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  const xcb_shm_seg_t segment = xcb_generate_id(c);
  xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, segment, static_cast<uint32_t>(id), 0));
  // Marked for removal now: the segment lives until both sides have detached, even after a crash.
  shmctl(id, IPC_RMID, nullptr);
  if (error) {
    std::free(error);
    shmdt(address);
    if (serverRefused) *serverRefused = true;
    return nullptr;
  }
  return std::unique_ptr<X11ShmSegment>(new X11ShmSegment(c, segment, static_cast<uint8_t*>(address), size));
}

// Detaches on the server side first and flushes, then unmaps this side's pages.
X11ShmSegment::~X11ShmSegment() {
  xcb_shm_detach(m_c, m_id);
  xcb_flush(m_c);
  shmdt(m_data);
}

}  // namespace pictoly
