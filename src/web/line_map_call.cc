#include "web/line_map.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define ZONEDUMP_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ZONEDUMP_EXPORT
#endif

namespace {

ZonedumpLineMap empty_map;

}  // namespace

extern "C" ZONEDUMP_EXPORT uint32_t zonedump_max_read(void) { return 1737165; }

extern "C" ZONEDUMP_EXPORT const ZonedumpLineMap* zonedump_line_map(void) { return &empty_map; }

extern "C" ZONEDUMP_EXPORT const char* zonedump_field_name(int32_t) { return ""; }

extern "C" ZONEDUMP_EXPORT const char* zonedump_part_name(int32_t) { return ""; }
