// zonedump FILE: writes a plain-text report of one world file to standard
// output. Status 0 after a whole report; 1 for a missing name, a file that
// cannot be opened, a file that is not a world file, a failed read, a want
// of memory or a failed write.
#include <cstdio>

#include "driver/command_line.h"
#include "report/output.h"

#ifdef _WIN32
#include <string>
#include <vector>

#include "port/wtf8.h"
#endif

namespace {

// The buffers of the report and of the messages, which the tool has from
// its start, so that a run short of memory can still write out its report
// and say why.
char report_buffer[zonedump::kOutputBufferSize];
char message_buffer[zonedump::kMessageBufferSize];

// The tool's outputs, made before anything else: from then on no failure to
// get memory goes untold.
struct Outputs {
  Outputs() { zonedump::install_out_of_memory_handler(out, err); }
  zonedump::StdioOutput out{stdout, report_buffer, sizeof report_buffer};
  zonedump::StdioOutput err{stderr, message_buffer, sizeof message_buffer};
};

int run_tool(Outputs& outputs, int argc, const char* const* argv) {
  return zonedump::end_run(zonedump::run_command_line(argc, argv, outputs.out), outputs.err);
}

}  // namespace

#ifdef _WIN32
// The arguments as Windows holds them: the C runtime's narrow ones are in
// the ANSI code page, where a name outside it is lost or, worse, swapped
// for a near one ("best fit") that may name another file. In WTF-8 every
// name keeps its letters, and the messages show them as on other hosts.
int wmain(int argc, wchar_t** wargv) {
  Outputs outputs;
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    std::u16string text;
    for (const wchar_t* c = wargv[i]; *c != L'\0'; ++c) text += static_cast<char16_t>(*c);
    args.push_back(zonedump::utf16_to_wtf8(text));
  }
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  return run_tool(outputs, argc, argv.data());
}
#else
int main(int argc, char** argv) {
  Outputs outputs;
  return run_tool(outputs, argc, argv);
}
#endif
