// A file name as Windows opens it: UTF-16, made from the UTF-8 name that
// the rest of the tool holds.
#ifndef ZONEDUMP_PORT_WTF8_H_
#define ZONEDUMP_PORT_WTF8_H_

#include <string>
#include <string_view>

namespace zonedump {

// The UTF-16 form of a UTF-8 name. A surrogate in its three-byte form, as a
// Windows name holding a lone one arrives, becomes that surrogate again, so
// that every name Windows can hold comes back unchanged. A byte that begins
// no well-formed sequence becomes U+FFFD, which names no file the tool was
// given.
std::u16string utf8_to_utf16(std::string_view name);

}  // namespace zonedump

#endif  // ZONEDUMP_PORT_WTF8_H_
