// The command line as Windows gives it, in UTF-16, turned into the UTF-8
// that the rest of the tool holds and writes.
#ifndef ZONEDUMP_DRIVER_UTF8_ARGS_H_
#define ZONEDUMP_DRIVER_UTF8_ARGS_H_

#include <string>
#include <string_view>

namespace zonedump {

// The UTF-8 form of a UTF-16 argument. A lone surrogate, which a Windows
// file name may hold, keeps its three-byte form rather than becoming U+FFFD,
// so that the file source opens the very name that was given.
std::string utf16_to_utf8(std::u16string_view text);

}  // namespace zonedump

#endif  // ZONEDUMP_DRIVER_UTF8_ARGS_H_
