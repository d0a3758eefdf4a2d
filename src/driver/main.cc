// zonedump FILE: writes a plain-text report of one world file to standard
// output. Status 0 after a whole report; 1 for a missing name, a file that
// cannot be opened, a file that is not a world file, a failed read or a
// failed write.
#include <cstdio>

#include "driver/command_line.h"
#include "driver/dump_world.h"
#include "report/output.h"

#ifdef _WIN32
#include <string>
#include <vector>

#include "driver/utf8_args.h"
#endif

namespace {

int run_tool(int argc, const char* const* argv) {
  zonedump::StdioOutput out(stdout);
  const zonedump::RunOutcome outcome = zonedump::run(argc, argv, out);
  // Standard error is the last resort; if it fails too, the status still tells.
  zonedump::StdioOutput err(stderr);
  const int status = zonedump::finish_run(outcome, err);
  (void)err.finish();
  return status;
}

}  // namespace

#ifdef _WIN32
// The arguments as Windows holds them: the C runtime's narrow ones are in
// the ANSI code page, where a name outside it is lost or, worse, swapped
// for a near one ("best fit") that may name another file. In UTF-8 every
// name keeps its letters, and the messages show them as on other hosts.
int wmain(int argc, wchar_t** wargv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    std::u16string text;
    for (const wchar_t* c = wargv[i]; *c != L'\0'; ++c) text += static_cast<char16_t>(*c);
    args.push_back(zonedump::utf16_to_utf8(text));
  }
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  return run_tool(argc, argv.data());
}
#else
int main(int argc, char** argv) { return run_tool(argc, argv); }
#endif
