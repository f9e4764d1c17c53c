#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace pictoly {

// A System V shared-memory segment attached on both sides of an X connection: the server writes
// grabs into it and reads pixmaps made over it without a copy through the socket.
class X11ShmSegment {
 public:
  // Nothing when the segment cannot be made or the server cannot attach it (a server on another
  // machine, for one); `serverRefused` then tells which.
  static std::unique_ptr<X11ShmSegment> create(xcb_connection_t* c, size_t bytes, bool* serverRefused = nullptr);
  ~X11ShmSegment();
  X11ShmSegment(const X11ShmSegment&) = delete;
  X11ShmSegment& operator=(const X11ShmSegment&) = delete;

  xcb_shm_seg_t id() const { return m_id; }
  uint8_t* data() const { return m_data; }
  size_t size() const { return m_size; }

 private:
  X11ShmSegment(xcb_connection_t* c, xcb_shm_seg_t id, uint8_t* data, size_t size)
      : m_c(c), m_id(id), m_data(data), m_size(size) {}

  xcb_connection_t* m_c;
  xcb_shm_seg_t m_id;
  uint8_t* m_data;
  size_t m_size;
};

}  // namespace pictoly
