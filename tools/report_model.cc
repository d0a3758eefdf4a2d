#include "tools/report_model.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zonedump::model {

namespace {

// The layout as docs/world-format.md gives it, written out here rather than
// taken from the tool's own layout, so that a wrong size or offset there
// makes the two accounts differ.
constexpr std::string_view kMagicAndNul("ORB World File Version 0.5\0", 27);
constexpr size_t kNumobjAt = 29;
constexpr size_t kObjectTableAt = 31;
constexpr size_t kObjectSize = 31;
constexpr size_t kEntitySize = 22;
constexpr size_t kEntityWords = 11;
constexpr size_t kFixedBlockSize = 461;
constexpr size_t kTagAt = 6;  // from the fixed block's start
constexpr size_t kTagSize = 9;
constexpr size_t kNamesAt = 315;  // from the fixed block's start
constexpr size_t kPathSize = 30;
constexpr size_t kFileNameSize = 13;
constexpr size_t kLongNameSize = 13;
constexpr size_t kShortNameSize = 9;
constexpr unsigned kFloorKind = 22;
constexpr int kInvalidStatus = 1;

// What the texts and memlft hold before the file supplies any byte of them.
constexpr std::string_view kTagStart = "        ";
constexpr std::string_view kMemlftStart("\xA0\x80\x02\x00", 4);  // 164000

// The object row and entity row of the report, as printf formats.
constexpr char kObjectRow[] = "%6d %6d %5u %5u \"%12s\" \"%8s\" %5u\n";
constexpr char kEntityRow[] = "%1u %3u %6d %6d %6d %6d %04X %5u %5u %5u %5u\n";

// The first `length` bytes of a file; each field is read from its offset as
// far as the cut allows.
class CutFile {
 public:
  CutFile(std::string_view full, size_t length) : full_(full), length_(length) {}

  size_t length() const { return length_; }
  bool whole(size_t offset, size_t size) const { return offset + size <= length_; }
  unsigned byte(size_t offset) const {
    return offset < length_ ? static_cast<uint8_t>(full_[offset]) : 0u;
  }
  // A word as a number line shows it: -1 when the file lacks either byte.
  int word(size_t offset) const {
    if (!whole(offset, 2)) return -1;
    return static_cast<int16_t>(byte(offset) | byte(offset + 1) << 8);
  }
  // A word of a table record: the bytes the file holds, zeros after the cut.
  unsigned record_word(size_t offset) const { return byte(offset) | byte(offset + 1) << 8; }
  // A field's bytes as the file supplies them over its starting bytes.
  std::string field(size_t offset, size_t size, std::string_view start) const {
    std::string bytes(start);
    bytes.resize(size, '\0');
    for (size_t i = 0; i < size && offset + i < length_; ++i) bytes[i] = full_[offset + i];
    return bytes;
  }
  // The text of a field: up to its first NUL, or all of it without one.
  std::string text(size_t offset, size_t size, std::string_view start = "") const {
    std::string bytes = field(offset, size, start);
    return bytes.substr(0, bytes.find('\0'));
  }

 private:
  std::string_view full_;
  size_t length_;
};

template <typename... Args>
void append(std::string& out, const char* format, Args... args) {
  char line[256];
  int length = std::snprintf(line, sizeof line, format, args...);
  if (length < 0 || static_cast<size_t>(length) >= sizeof line) std::abort();
  out.append(line, static_cast<size_t>(length));
}

int signed_word(unsigned word) { return static_cast<int16_t>(word); }

void append_object_row(std::string& out, const CutFile& f, size_t r) {
  append(out, kObjectRow, signed_word(f.record_word(r)), signed_word(f.record_word(r + 2)),
         f.record_word(r + 4), f.record_word(r + 6), f.text(r + 8, kLongNameSize).c_str(),
         f.text(r + 8 + kLongNameSize, kShortNameSize).c_str(), f.byte(r + 30));
}

void append_entity_row(std::string& out, const CutFile& f, size_t r) {
  unsigned w[kEntityWords];
  for (size_t k = 0; k < kEntityWords; ++k) w[k] = f.record_word(r + 2 * k);
  append(out, kEntityRow, w[0], w[1], signed_word(w[2]), signed_word(w[3]), signed_word(w[4]),
         signed_word(w[5]), w[6], w[7], w[8], w[9], w[10]);
}

// The rows of count records of `size` bytes from `at`. Records that lie
// wholly past the cut are all zero, which keeps a count of 32767 over a
// few bytes quick.
template <void (*AppendRow)(std::string&, const CutFile&, size_t)>
void append_rows(std::string& out, const CutFile& f, int count, size_t at, size_t size) {
  if (count <= 0) return;
  auto records = static_cast<size_t>(count);
  size_t held = f.length() > at ? std::min(records, (f.length() - at + size - 1) / size) : 0;
  for (size_t i = 0; i < held; ++i) AppendRow(out, f, at + size * i);
  std::string zero_row;
  AppendRow(zero_row, CutFile("", 0), 0);
  out.reserve(out.size() + (records - held) * zero_row.size());
  for (size_t i = held; i < records; ++i) out += zero_row;
}

void append_settings_tail(std::string& out, const CutFile& f, size_t t) {
  std::string memlft = f.field(t, kMemlftStart.size(), kMemlftStart);
  unsigned long memlft_value = 0;
  for (size_t i = memlft.size(); i-- > 0;) {
    memlft_value = memlft_value << 8 | static_cast<uint8_t>(memlft[i]);
  }
  append(out, "memlft %lu\n", memlft_value);
  if (f.length() < t + 4) return;
  append(out, "dntdrb %d\n", f.word(t + 4));
  if (f.length() < t + 6) return;
  int ffrill = f.word(t + 12);
  append(out, "dntfde %d\ndntdrf %d\ndntbmp %d\n", f.word(t + 6), f.word(t + 8), f.word(t + 10));
  append(out, "ffrill %d\nfrill  %d\n", ffrill, ffrill > 0 ? 1 : ffrill);
  append(out, "noradr %d\nosnap  %d\ngsnpst %d\n", f.word(t + 14), f.word(t + 16), f.word(t + 18));
}

}  // namespace

Report expected_report(std::string_view full, size_t length) {
  if (length < kMagicAndNul.size() || full.substr(0, kMagicAndNul.size()) != kMagicAndNul) {
    return {kInvalidStatus, "\nInvalid File Format\n"};
  }
  CutFile f(full, length);
  std::string out = "ORB World File Version 0.5\n";
  int numobj = f.word(kNumobjAt);
  size_t n = numobj > 0 ? static_cast<size_t>(numobj) : 0;
  append(out, "numobj %d\n", numobj);
  auto kind = [&](size_t i) {
    return i < n ? f.record_word(kObjectTableAt + kObjectSize * i) : 0u;
  };
  append(out, "useflr %d\n", kind(0) == kFloorKind ? 0 : 1);
  append(out, "useclg %d\n", kind(1) == kFloorKind ? 0 : 1);
  size_t nument_at = kObjectTableAt + kObjectSize * n;
  int nument = f.word(nument_at);
  size_t m = nument > 0 ? static_cast<size_t>(nument) : 0;
  append(out, "nument %d\n", nument);
  size_t b = nument_at + 2 + kEntitySize * m;
  append(out, "Playrx %d\nPlayry %d\ncurlev %d\n", f.word(b), f.word(b + 2), f.word(b + 4));
  out += f.text(b + kTagAt, kTagSize, kTagStart) + "\n";
  const char* names[] = {"palpath", "libpath", "grdpath", "weppath", "curpal", "cur_db"};
  size_t at = b + kNamesAt;
  for (int i = 0; i < 6; ++i) {
    size_t size = i < 4 ? kPathSize : kFileNameSize;
    append(out, "%s %s\n", names[i], f.text(at, size).c_str());
    at += size;
  }
  append_settings_tail(out, f, b + kFixedBlockSize);
  append(out, "tamobj %d\n", numobj);
  append_rows<append_object_row>(out, f, numobj, kObjectTableAt, kObjectSize);
  append_rows<append_entity_row>(out, f, nument, nument_at + 2, kEntitySize);
  return {0, out};
}

namespace {

// A line of the report with its bytes outside printable ASCII escaped,
// cut short when it is very long.
std::string shown_line(std::string_view text, size_t line_start) {
  if (line_start >= text.size()) return "(end of text)";
  constexpr size_t kShownBytes = 160;
  size_t line_end = std::min(text.find('\n', line_start), text.size());
  std::string shown = "\"";
  for (size_t i = line_start; i < line_end && i < line_start + kShownBytes; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      (void)std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  shown += line_end - line_start > kShownBytes ? "\"..." : "\"";
  return shown;
}

}  // namespace

std::string report_through(std::string_view report, std::string_view label) {
  const size_t start = report.find("\n" + std::string(label) + " ");
  if (start == std::string_view::npos) return "";
  const size_t end = report.find('\n', start + 1);
  return std::string(report.substr(0, end == std::string_view::npos ? end : end + 1));
}

std::string first_difference(std::string_view got, std::string_view want) {
  if (got == want) return "";
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  size_t line_start = at;
  while (line_start > 0 && got[line_start - 1] != '\n') --line_start;
  size_t line = 1;
  for (size_t i = 0; i < line_start; ++i) line += got[i] == '\n' ? size_t{1} : size_t{0};
  return "first difference at byte " + std::to_string(at) + ", line " + std::to_string(line) +
         " (got " + std::to_string(got.size()) + " bytes, want " + std::to_string(want.size()) +
         ")\n  got:  " + shown_line(got, line_start) + "\n  want: " + shown_line(want, line_start) +
         "\n";
}

}  // namespace zonedump::model
