// zonedump FILE: writes a plain-text report of one world file to standard
// output. Status 0 after a whole report; 1 for a missing name, a file that
// cannot be opened, a file that is not a world file, a failed read, a want
// of memory or a failed write.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "driver/command_line.h"
#include "driver/dump_world.h"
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

// The tool's two outputs, for an allocation that finds no memory.
zonedump::StdioOutput* report = nullptr;
zonedump::StdioOutput* messages = nullptr;

// Ends the run with the lines that say what the report could not show.
// Standard error is the last resort; if it fails too, the status still
// tells.
int end_run(const zonedump::RunOutcome& outcome) {
  const int status = zonedump::finish_run(outcome, *messages);
  (void)messages->finish();
  return status;
}

// What an allocation that has no way back does when memory cannot be had:
// the run ends there like one whose tables found no room, its report written
// out as far as it was formatted.
void end_without_memory() {
  zonedump::RunOutcome outcome;
  outcome.out_of_memory = true;
  if (!report->finish()) outcome.write_error = report->error();
  std::exit(end_run(outcome));
}

int run_tool(int argc, const char* const* argv) {
  return end_run(zonedump::run(argc, argv, *report));
}

// The tool's outputs, made before anything else: from then on no failure to
// get memory goes untold.
struct Outputs {
  Outputs() {
    report = &out;
    messages = &err;
    (void)std::set_new_handler(end_without_memory);
  }
  zonedump::StdioOutput out{stdout, report_buffer, sizeof report_buffer};
  zonedump::StdioOutput err{stderr, message_buffer, sizeof message_buffer};
};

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
  return run_tool(argc, argv.data());
}
#else
int main(int argc, char** argv) {
  Outputs outputs;
  return run_tool(argc, argv);
}
#endif
