// Windows names and the bytes that the rest of the tool holds and writes.
// Windows names are UTF-16 and may hold a lone surrogate, which UTF-8 cannot
// carry; kept in the three-byte form that it would have as a code point, it
// makes WTF-8, in which every Windows name comes back unchanged. On other
// hosts, names are bytes already and none of this is needed.
#ifndef ZONEDUMP_PORT_WTF8_H_
#define ZONEDUMP_PORT_WTF8_H_

#include <string>
#include <string_view>

namespace zonedump {

// The WTF-8 form of a Windows name. A lone surrogate keeps its three-byte
// form rather than becoming U+FFFD, so that the file source opens the very
// name that was given.
std::string utf16_to_wtf8(std::u16string_view name);

// The UTF-16 form of a WTF-8 name: a surrogate in its three-byte form
// becomes that surrogate again. A byte that begins no well-formed sequence
// becomes U+FFFD, which names no file the tool was given.
std::u16string wtf8_to_utf16(std::string_view name);

}  // namespace zonedump

#endif  // ZONEDUMP_PORT_WTF8_H_
