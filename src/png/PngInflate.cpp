/*
 * Inflates zlib data into a caller's buffer, first with libdeflate in one call. If that does not
 * succeed, the data is decoded again with zlib's streaming inflater, which leaves the bytes
 * decoded before a fault in the buffer. Both paths read the raw deflate data after the 2-byte zlib
 * header. The zlib path also tells whether the fault lay in building a block's Huffman tables, the
 * case treeErrorText names. inflateZlib wraps the same work in a QByteArray sized to the limit.
 */
#include "png/PngInflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <cstring>
#include <memory>

namespace pictoly::png {

namespace {

struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// zlib's messages for a block whose code lengths do not make a valid Huffman code.
bool isTreeFault(const char* message) {
  if (!message) return false;
  for (const char* fault :
       {"invalid code lengths set", "invalid bit length repeat", "invalid literal/lengths set", "invalid distances set",
        "too many length or distance symbols", "invalid code -- missing end-of-block"}) {
    if (std::strcmp(message, fault) == 0) return true;
  }
  return false;
}

// zlib keeps what it decoded before a fault, which libdeflate does not tell: the slow path for damaged data.
InflatedInto inflateStreaming(QByteArrayView deflate, std::uint8_t* out, qsizetype limit) {
  InflatedInto result;
  z_stream z{};
  // Negative window bits make zlib read raw deflate without header or trailer, since the header
  // has already been sliced off.
  if (inflateInit2(&z, -15) != Z_OK) return result;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflate.data()));
  z.next_out = out;
  qsizetype inLeft = deflate.size();
  qsizetype outLeft = limit;
  int status = Z_OK;
  while (status == Z_OK) {
    // avail_in/avail_out are 32-bit: feed large buffers in pieces.
    if (z.avail_in == 0 && inLeft > 0) {
      z.avail_in = uInt(qMin<qsizetype>(inLeft, 1 << 30));
      inLeft -= z.avail_in;
    }
    if (z.avail_out == 0 && outLeft > 0) {
      z.avail_out = uInt(qMin<qsizetype>(outLeft, 1 << 30));
      outLeft -= z.avail_out;
    }
    // The loop also ends as soon as inflate returns anything but Z_OK, such as stream end or a
    // data error.
    if (z.avail_in == 0 || z.avail_out == 0) break;
    status = inflate(&z, Z_NO_FLUSH);
  }
  // Bytes written are the limit, minus the room never handed to zlib, minus the room it left
  // unused. A limit of 100 given in one piece with 30 left over gives 70.
  result.size = limit - outLeft - z.avail_out;
  result.treeError = status == Z_DATA_ERROR && isTreeFault(z.msg);
  inflateEnd(&z);
  return result;
}

}  // namespace

QString treeErrorText() {
  return QStringLiteral("Error in tree creation (Static)");
}

InflatedInto inflateZlibInto(QByteArrayView stream, std::uint8_t* out, qsizetype limit) {
  if (stream.size() <= 2 || limit <= 0) return {};
  const QByteArrayView deflate = stream.sliced(2);
  // There is one decompressor per thread, kept for the thread's life; if allocating it fails,
  // every call takes the zlib path.
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
  size_t produced = 0;
  size_t consumed = 0;
  const libdeflate_result status =
      decompressor ? libdeflate_deflate_decompress_ex(decompressor.get(), deflate.data(), size_t(deflate.size()), out,
                                                      size_t(limit), &consumed, &produced)
                   : LIBDEFLATE_BAD_DATA;
  // With an actual-output pointer libdeflate accepts a short result. Output beyond the limit or
  // bad data makes it fail, and zlib then redoes the whole stream, filling the buffer up to the
  // limit or the fault.
  if (status != LIBDEFLATE_SUCCESS) return inflateStreaming(deflate, out, limit);
  return {qsizetype(produced), false};
}

Inflated inflateZlib(QByteArrayView stream, qsizetype limit) {
  Inflated result;
  result.data.resize(qMax<qsizetype>(limit, 0));
  const InflatedInto into = inflateZlibInto(stream, reinterpret_cast<std::uint8_t*>(result.data.data()), limit);
  result.data.truncate(into.size);
  result.treeError = into.treeError;
  return result;
}

}  // namespace pictoly::png
