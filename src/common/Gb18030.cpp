/*
 * Converts between QString and GB18030 bytes through iconv, with one encoder and one decoder per
 * thread. run resets the descriptor and converts through a 4096-byte buffer until the input ends
 * or a bad sequence stops it. encode and decode call run in a loop, writing a replacement and
 * skipping one byte at each stop. prefixLength measures characters from their first bytes alone,
 * and the code page 936 functions map a single character through encode or decode to a signed
 * 16-bit code.
 */
#include "common/Gb18030.h"

#include <iconv.h>
#include <QList>
#include <cerrno>

namespace pictoly::gb18030 {
namespace {

// iconv descriptors are costly to open; the program runs its logic on one thread per converter use.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as possible; returns false at the first undecodable sequence, leaving `in`
  // and `inLeft` pointing at it.
  bool run(char*& in, size_t& inLeft, QByteArray& out) {
    // The thread's descriptor serves every call, so it is returned to its initial state before
    // each conversion.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[4096];
    while (inLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t rc = iconv(m_cd, &in, &inLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<qsizetype>(dst - buffer));
      if (rc != static_cast<size_t>(-1)) continue;
      // E2BIG only means the buffer is full; the loop keeps going with an empty buffer. Any other
      // error stops with `in` at the bad sequence.
      if (errno == E2BIG) continue;
      return false;
    }
    return true;
  }

 private:
  iconv_t m_cd;
};

Converter& encoder() {
  thread_local Converter c("GB18030", "UTF-8");
  return c;
}

Converter& decoder() {
  thread_local Converter c("UTF-8", "GB18030");
  return c;
}

bool isLead(unsigned char b) {
  return b >= 0x81 && b <= 0xFE;
}
bool isDigit(unsigned char b) {
  return b >= 0x30 && b <= 0x39;
}

}  // namespace

QByteArray encode(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  char* in = utf8.data();
  size_t left = static_cast<size_t>(utf8.size());
  QByteArray out;
  out.reserve(utf8.size());
  while (!encoder().run(in, left, out)) {
    // Only unpaired surrogates can fail here (QString::toUtf8 already turned them into U+FFFD).
    out.append('?');
    ++in;
    --left;
  }
  return out;
}

QString decode(const QByteArray& bytes) {
  // A copy, because iconv takes a non-const input pointer.
  QByteArray copy = bytes;
  char* in = copy.data();
  size_t left = static_cast<size_t>(copy.size());
  QByteArray utf8;
  // Only a capacity hint; append grows the array beyond it when needed.
  utf8.reserve(copy.size() * 3 / 2);
  while (!decoder().run(in, left, utf8)) {
    utf8.append("\xEF\xBF\xBD");
    if (errno == EINVAL) break;  // a cut sequence at the very end
    ++in;
    --left;
  }
  return QString::fromUtf8(utf8);
}

qsizetype prefixLength(const QByteArray& bytes, qsizetype maxBytes) {
  qsizetype pos = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  while (pos < bytes.size()) {
    qsizetype len = 1;
    // A lead byte 0x81–0xFE followed by a digit 0x30–0x39 starts a four-byte character; any other
    // lead starts a two-byte one; everything else is one byte. For 81 30 81 30 41, a maxBytes of 4
    // gives 4 and a maxBytes of 3 gives 0. A character counted past the end is capped by the final
    // min.
    if (isLead(data[pos]) && pos + 1 < bytes.size()) len = isDigit(data[pos + 1]) ? 4 : 2;
    if (pos + len > maxBytes) break;
    pos += len;
  }
  return std::min(pos, bytes.size());
}

std::optional<int> cp936Code(char32_t character) {
  const QByteArray gb = encode(QString::fromUcs4(&character, 1));
  // One byte is accepted only for ASCII. Two bytes form a signed 16-bit number: B0 A1 is 0xB0A1,
  // which is -20319. Four-byte results give nothing.
  if (gb.size() == 1 && character < 0x80) return static_cast<unsigned char>(gb[0]);
  if (gb.size() != 2) return std::nullopt;
  const int word = (static_cast<unsigned char>(gb[0]) << 8) | static_cast<unsigned char>(gb[1]);
  return static_cast<int>(static_cast<int16_t>(word));
}

std::optional<char32_t> fromCp936Code(int code) {
  QByteArray gb;
  if (code >= 0 && code < 0x80) {
    gb.append(static_cast<char>(code));
  } else if (code < 0 && code >= -32768) {
    // The inverse split: -20319 & 0xFFFF is 0xB0A1, giving bytes B0 and A1. Codes of 0x80 and
    // above give nothing.
    const int word = code & 0xFFFF;
    gb.append(static_cast<char>(word >> 8));
    gb.append(static_cast<char>(word & 0xFF));
  } else {
    return std::nullopt;
  }
  const QString text = decode(gb);
  const QList<uint> ucs = text.toUcs4();
  // The bytes must decode to exactly one character other than U+FFFD.
  if (ucs.size() != 1 || ucs[0] == 0xFFFD) return std::nullopt;
  return static_cast<char32_t>(ucs[0]);
}

}  // namespace pictoly::gb18030
