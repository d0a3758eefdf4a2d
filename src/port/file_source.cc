#include "port/file_source.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>

#ifdef _WIN32
#include <stdio.h>

#include <string>

#include "port/wtf8.h"
#endif

namespace zonedump {

namespace {

// Asks the opened file itself, not its name: the name may point elsewhere by
// now. Linux opens a directory for reading without complaint; its reads fail.
bool is_directory(std::FILE* file) {
#ifdef _WIN32
  // The 64-bit variant, so that a file over 2 GiB does not fail to stat.
  struct _stat64 status;
  if (_fstat64(_fileno(file), &status) != 0) return false;
  return (status.st_mode & _S_IFMT) == _S_IFDIR;
#else
  struct stat status;
  if (fstat(fileno(file), &status) != 0) return false;
  return S_ISDIR(status.st_mode);
#endif
}
}  // namespace

FileSource::Opened FileSource::open(const char* path) {
  close();
  error_ = 0;
  errno = 0;
#ifdef _WIN32
  // Windows names are UTF-16; the narrow fopen would take path in the ANSI
  // code page, which cannot hold most names.
  std::u16string name = wtf8_to_utf16(path);
  std::wstring wide(name.begin(), name.end());
  file_ = _wfopen(wide.c_str(), L"rb");
#else
  file_ = std::fopen(path, "rb");
#endif
  if (file_ == nullptr) return errno == ENOMEM ? Opened::out_of_memory : Opened::no;
  if (is_directory(file_)) {
    close();
    return Opened::no;
  }
  // A page of buffer on every host (some C libraries give 512 bytes); the
  // reading is the same without it, only slower. It is left unfilled: stdio
  // writes every byte before it hands one out.
  (void)std::setvbuf(file_, buffer_, _IOFBF, kReadBufferSize);
  return Opened::yes;
}

size_t FileSource::read(uint8_t* dst, size_t n) {
  if (file_ == nullptr) return 0;
  // fread gives fewer bytes only at the end or on an error; both end the
  // data, and only the error is remembered. A C library that sets no errno
  // still gets the failure told.
  errno = 0;
  size_t count = std::fread(dst, 1, n, file_);
  if (count < n && error_ == 0 && std::ferror(file_) != 0) error_ = errno != 0 ? errno : EIO;
  return count;
}

void FileSource::close() {
  // Everything wanted was read already; a failing close changes nothing.
  if (file_ != nullptr) (void)std::fclose(file_);
  file_ = nullptr;
}

}  // namespace zonedump
