// velmarion-cli snmp-test against a real agent on 127.0.0.1.
#include <gtest/gtest.h>

#include "editing/snmp_file.h"
#include "format/project_format.h"
#include "support/cli_run.h"
#include "support/snmp_agent.h"

namespace {

// A configuration whose rules all point at 127.0.0.1: 1 an integer, 2 a string, 3 (disabled) a missing
// object, 4 a Trap rule.
class CliSnmpTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests can
        // use agent_ without a null check.
        if (!SnmpAgent::available()) GTEST_SKIP() << SnmpAgent::Program << " is not installed";
        agent_ = std::make_unique<SnmpAgent>();
        ASSERT_TRUE(agent_->ready()) << agent_->log();
        SnmpTable table;
        // The row numbers given here are the ones --rule takes and the ones that start each line
        // of output.
        const auto set = [&](int row, std::vector<std::string> cells) { table.rules.set_row_cells(row, cells); };
        set(1, {"Y", "127.0.0.1", "2", "Public", SnmpAgent::Integer_OID, "Int", "Get", "N", "N", "Y", "1000", "10", "4"});
        set(2, {"Y", "127.0.0.1", "1", "Public", SnmpAgent::Location_OID, "String", "Get", "N", "N", "Y", "1000", "20", "8"});
        set(3, {"N", "127.0.0.1", "2", "Public", SnmpAgent::Missing_OID, "Int", "Get", "N", "N", "Y", "1000", "30", "4"});
        set(4, {"N", "127.0.0.1", "2", "Public", SnmpAgent::Integer_OID, "Int", "Trap", "N", "N", "N", "", "40", "4"});
        ASSERT_TRUE(Save_SNMP_File(project_files_in(project_.path()).SNMP_Manager, table));
    }
    Args args(std::initializer_list<std::string> more) const
    {
        // The port comes from the running agent, so it must be passed on each run; extra options
        // go last, after these fixed ones.
        Args a{"snmp-test", project_.path().string(), "--port", std::to_string(agent_->port()), "--timeout", "300"};
        a.insert(a.end(), more);
        return a;
    }
    std::unique_ptr<SnmpAgent> agent_;
    TempDir project_;
};

TEST_F(CliSnmpTest, EnabledRulesOrTheNamedOnes)
{
    // Without --rule only the enabled rows 1 and 2 are read. Naming a disabled row reads it all
    // the same, and one failing rule makes the code 1. Results come in row order, so "4" then "1"
    // prints 1 first; one --rule may also take several numbers, as in "2 1".
    const struct {
        std::initializer_list<std::string> more;
        int code;
        std::string out;
    } cases[] = {
        {{}, 0, "1 OK 42 INTEGER\n2 OK \"Lab 3\" OCTET STRING\n"},
        {{"--rule", "3"}, 1, "3 FAIL No such object or instance: noSuchObject\n"},
        {{"--rule", "4", "--rule", "1"}, 1, "1 OK 42 INTEGER\n4 FAIL Trap rule: nothing to read\n"},
        {{"--rule", "2", "1"}, 0, "1 OK 42 INTEGER\n2 OK \"Lab 3\" OCTET STRING\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(args(c.more));
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(r.out, c.out);
        // A failed rule is a result, not an error: it goes to the normal output and the error
        // output stays empty.
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CliSnmpTest, UnreadableInputAndBadOptions)
{
    TempDir broken;
    // The XML breaks off inside a tag, so the file exists but can't be parsed.
    broken.write("SNMP_Manager.xml", "<SNMP_Agent_Access><row");
    // The port 0 and timeout 0 cases are spelled out instead of using args(), which would already
    // have given a good value for the same option.
    const struct {
        Args args;
        int code;
    } cases[] = {
        {{"snmp-test", (project_.path() / "missing").string()}, 2},
        {{"snmp-test", broken.path().string(), "--port", std::to_string(agent_->port())}, 2},
        {args({"--rule", "0"}), 2},
        {args({"--rule", "513"}), 2},
        {{"snmp-test", project_.path().string(), "--port", "0"}, 2},
        {{"snmp-test", project_.path().string(), "--timeout", "0"}, 2},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        // The last argument tells the cases apart in a failure, such as "513" for the row number
        // that is refused.
        EXPECT_EQ(r.code, c.code) << c.args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
}

}  // namespace
