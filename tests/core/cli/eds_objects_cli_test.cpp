/*
 * Exports the demo configuration to an EDS file, lists that file's objects with eds-objects, and
 * compares the text form with the JSON form. A second test feeds in a broken EDS file and expects
 * the same reason on the error stream in both forms.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/image/image_fixture.h"
#include "support/cli_run.h"

namespace fs = std::filesystem;

namespace {

const fs::path demo = fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo";

TEST(CliEdsObjects, ListsTheObjectsOfTheDemoEds)
{
    TempDir dir;
    const fs::path file = dir / "demo.eds";
    // Without the exported file there is nothing to list, so a failure here ends the test.
    ASSERT_EQ(run({"eds", demo.string(), file.string(), "--time", "2016-03-07 15:30"}).code, 0);
    const CliRun text = run({"eds-objects", file.string()});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.err, "");
    // rfind with position 0 tries only the very start, so a result of 0 means that the output
    // begins with this text.
    EXPECT_EQ(text.out.rfind("0x1000\t0\tDevice Type\tUNSIGNED32\tconst\t0x000101A4\n"
                             "0x1001\t0\tError Register\tUNSIGNED8\tro\t0x00\n",
                             0),
              0u)
        << text.out;
    EXPECT_NE(text.out.find("0x1014\t0\tCOB-ID EMCY\tUNSIGNED32\tro\t$NODEID+0x80\n"), std::string::npos);
    const CliRun json = run({"eds-objects", file.string(), "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // JSON gives the index as a decimal number, 4096 for the text form's 0x1000, while the default
    // value stays a string as written.
    EXPECT_EQ(json.out.rfind("[\n  {\"index\": 4096, \"subindex\": 0, \"name\": \"Device Type\", \"data_type\": "
                             "\"UNSIGNED32\", \"access\": \"const\", \"default\": \"0x000101A4\"},\n",
                             0),
              0u)
        << json.out;
    // For 2 objects the text has 2 line ends and the JSON has 4.
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'),
              std::count(json.out.begin(), json.out.end(), '\n') - 2);  // the brackets' lines
}

struct RefusedCase {
    const char* what;
    std::vector<std::string> extra;
};

TEST(CliEdsObjects, AnUnreadableFileNamesTheLineAndStaysJson)
{
    TempDir dir;
    const fs::path bad = dir.write("bad.eds", "[OptionalObjects]\nSupportedObjects=1\n1=0x1005\n");
    const std::string reason = bad.string() + ": line 3: object 0x1005 is listed but has no section [1005]";
    const RefusedCase cases[] = {
        {"as text", {}},
        {"as JSON", {"--json"}},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Args args{"eds-objects", bad.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "velmarion-cli eds-objects: " + reason + "\n");
        // The extra options also select the expected output: none means nothing on standard
        // output, --json means an error object.
        EXPECT_EQ(r.out, c.extra.empty() ? std::string() : "{\"error\": \"" + reason + "\"}\n");
    }
}

}  // namespace
