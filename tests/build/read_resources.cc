// Prints the version resource and the manifest of a Windows program as
// Windows itself reads them, for the packaging tests to check: the numeric
// versions and flags, one line "Name: value" for each version string, in
// UTF-8, then the manifest's text as it is stored.
//   usage: read_resources PROGRAM.exe
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return "";
  std::string out(static_cast<size_t>(size), '\0');
  (void)WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.pop_back();  // the NUL
  return out;
}

void print_version(const char* name, DWORD high, DWORD low) {
  std::printf("%s %u.%u.%u.%u\n", name, static_cast<unsigned>(HIWORD(high)),
              static_cast<unsigned>(LOWORD(high)), static_cast<unsigned>(HIWORD(low)),
              static_cast<unsigned>(LOWORD(low)));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  (void)_setmode(_fileno(stdout), _O_BINARY);
  if (argc != 2) {
    std::fputs("usage: read_resources PROGRAM.exe\n", stderr);
    return 2;
  }
  const wchar_t* program = argv[1];

  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(program, &ignored);
  std::vector<unsigned char> info(size);
  if (size == 0 || !GetFileVersionInfoW(program, 0, size, info.data())) {
    std::fputs("read_resources: no version resource\n", stderr);
    return 1;
  }
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    std::fputs("read_resources: no fixed version\n", stderr);
    return 1;
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  print_version("FILEVERSION", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
  print_version("PRODUCTVERSION", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  std::printf("FILEFLAGS %s\n",
              (fixed->dwFileFlags & fixed->dwFileFlagsMask & VS_FF_PRERELEASE) != 0 ? "prerelease"
                                                                                    : "none");

  // The strings of the first language that the resource holds.
  struct Translation {
    WORD language;
    WORD code_page;
  };
  if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
      length < sizeof(Translation)) {
    std::fputs("read_resources: no translation\n", stderr);
    return 1;
  }
  const auto* translation = static_cast<const Translation*>(value);
  for (const wchar_t* name : {L"ProductName", L"FileDescription", L"FileVersion", L"ProductVersion",
                              L"LegalCopyright", L"OriginalFilename"}) {
    wchar_t query[128];
    (void)swprintf(query, sizeof query / sizeof query[0], L"\\StringFileInfo\\%04x%04x\\%ls",
                   translation->language, translation->code_page, name);
    if (VerQueryValueW(info.data(), query, &value, &length) && length > 0) {
      std::printf("%s: %s\n", utf8(name).c_str(), utf8(static_cast<const wchar_t*>(value)).c_str());
    } else {
      std::printf("%s: (none)\n", utf8(name).c_str());
    }
  }

  // The application manifest: resource type 24 (RT_MANIFEST, which names
  // it in the ANSI form), id 1.
  HMODULE image =
      LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  HRSRC manifest =
      image == nullptr ? nullptr : FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  HGLOBAL loaded = manifest == nullptr ? nullptr : LoadResource(image, manifest);
  const void* text = loaded == nullptr ? nullptr : LockResource(loaded);
  if (text == nullptr) {
    std::fputs("read_resources: no manifest\n", stderr);
    return 1;
  }
  std::fwrite(text, 1, SizeofResource(image, manifest), stdout);
  return 0;
}
