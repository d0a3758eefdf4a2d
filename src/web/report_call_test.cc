/*
 * Runs zonedump_report on bytes in memory and compares status and text with fixed messages or with
 * the model's report. Both tests call it through report_of, which keeps a missing file (null)
 * distinct from an empty one.
 */
#include "web/report_call.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/report_model.h"
#include "tools/world_builder.h"

namespace {

struct Got {
  int status;
  std::string text;
};

Got report_of(const char* name, const std::string* bytes) {
  // An empty string still passes a non-null pointer with size 0, so it takes the invalid-format
  // path, not the open-failure one.
  const ZonedumpReport* r =
      zonedump_report(name, bytes ? reinterpret_cast<const uint8_t*>(bytes->data()) : nullptr,
                      bytes ? bytes->size() : 0);
  // Copied by size, because the next call replaces the report's bytes.
  return {r->status, std::string(r->bytes, r->size)};
}

TEST(ReportCallTest, TheToolsMessages) {
  const std::string empty;
  const std::string not_a_world = "PK\x03\x04 some other file";
  struct Case {
    const char* what;
    const char* name;
    const std::string* bytes;
    std::string want;
  } cases[] = {
      {"no file", nullptr, nullptr, "\n zonedump foo.wld\n"},
      {"a file that cannot be read", "caf\xC3\xA9 1.wld", nullptr,
       "\n Error, could not open: caf\xC3\xA9 1.wld"},
      {"an empty file", "empty.wld", &empty, "\nInvalid File Format\n"},
      {"not a world", "x.zip", &not_a_world, "\nInvalid File Format\n"},
  };
  for (const Case& c : cases) {
    Got got = report_of(c.name, c.bytes);
    EXPECT_EQ(got.status, 1) << c.what;
    EXPECT_EQ(got.text, c.want) << c.what;
  }
}

// Every world the fuzzer starts from, and the builder's named worlds, whole
// and cut at a spread of lengths, against the model.
TEST(ReportCallTest, CorpusMatchesTheModel) {
  auto worlds = zonedump::builder::seed_corpus();
  for (const char* name : {"sample", "largest", "random_largest", "control_bytes"}) {
    worlds.emplace_back(name, build_world(*zonedump::builder::named_world(name)));
  }
  size_t checked = 0;
  for (const auto& [name, full] : worlds) {
    const size_t step = full.size() / 7 + 1;
    // 70 bytes give step 11 and lengths 70, 59, 48, 37, 26, 15, 4, 0; the min keeps the unsigned
    // length from wrapping.
    for (size_t length = full.size();; length -= std::min(length, step)) {
      const std::string bytes = full.substr(0, length);
      Got got = report_of(name.c_str(), &bytes);
      zonedump::model::Report want = zonedump::model::expected_report(full, length);
      ASSERT_EQ(got.status, want.status) << name << " cut at " << length;
      ASSERT_EQ(zonedump::model::first_difference(got.text, want.text), "")
          << name << " cut at " << length;
      ++checked;
      // Checked after the comparison, so that the empty file is tested too.
      if (length == 0) break;
    }
  }
  // Holds once a single world is nonempty, as that one is checked at least twice.
  EXPECT_GT(checked, worlds.size());
}

}  // namespace
