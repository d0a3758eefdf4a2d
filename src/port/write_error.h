// The reason a C stream's write has just failed, as every host names it.
#ifndef ZONEDUMP_PORT_WRITE_ERROR_H_
#define ZONEDUMP_PORT_WRITE_ERROR_H_

namespace zonedump {

// The errno for a write that has just failed with error, called before
// anything else can touch the system's own record of the failure. On
// Windows, a pipe whose reader has gone (the system's ERROR_NO_DATA,
// ERROR_BROKEN_PIPE or ERROR_PIPE_NOT_CONNECTED), which the C runtime calls
// EINVAL, is EPIPE, as on other hosts. Elsewhere error itself.
int stream_write_error(int error);

}  // namespace zonedump

#endif  // ZONEDUMP_PORT_WRITE_ERROR_H_
