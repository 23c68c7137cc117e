/*
 * Checks the pure text steps between the typed address and the update program's command line:
 * splitting the address, adding the option tokens, and quoting the two file paths. The update
 * program itself is not run, and the folders named here need not exist. The last test ties
 * update_command_line to split_command_line: splitting the built line must give back
 * update_arguments exactly when survives_quoting says so.
 */
#include <gtest/gtest.h>

#include "common/names.h"
#include "update/command_line.h"
#include "update/update_command.h"

namespace {

TEST(SplitIPAddress, Cases)
{
    // The parts are compared for invalid texts too, since they are filled in as far as the dots
    // allow. With fewer than three dots the piece after the last one is lost: 192.168.2 gives 192
    // and 168, and a text without dots gives four empty parts.
    struct Case { const char* text; IpFields parts; bool valid; };
    const Case cases[] = {
        {"192.168.2.205", {"192", "168", "2", "205"}, true},
        {"  10 . 0 .0. 5  ", {"10", "0", "0", "5"}, true},
        {"0.0.0.0", {"0", "0", "0", "0"}, true},
        {"255.255.255.255", {"255", "255", "255", "255"}, true},
        {"$C0.168.2.x0A", {"$C0", "168", "2", "x0A"}, true},   // the integer rule reads hexadecimal
        {"010.000.002.009", {"010", "000", "002", "009"}, true},
        {"192.168.2", {"192", "168", "", ""}, false},          // three parts
        {"192.168.2.256", {"192", "168", "2", "256"}, false},
        {"192.168.-1.5", {"192", "168", "-1", "5"}, false},
        {"1.2.3.4.5", {"1", "2", "3", "4.5"}, false},          // a fifth part makes the fourth unreadable
        {"a.b.c.d", {"a", "b", "c", "d"}, false},
        {"1..3.4", {"1", "", "3", "4"}, false},
        {"", {"", "", "", ""}, false},
        {"19216822", {"", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SplitAddress split = Split_IP_Address(c.text);
        EXPECT_EQ(split.valid, c.valid);
        EXPECT_EQ(split.parts, c.parts);
    }
}

TEST(UpdateOptions, TokensOfEveryChoice)
{
    // The first two tokens depend on options 0 and 1, the last two on options 0 and 2. Reading
    // back changes the second token of a chosen pair from NO to FR or PR; a pair that is not
    // chosen stays NO NO. Other options add nothing.
    struct Case { int option; bool read_back; const char* tokens; };
    const Case cases[] = {
        {0, true, "FW FR PW PR "}, {0, false, "FW NO PW NO "},
        {1, true, "FW FR NO NO "}, {1, false, "FW NO NO NO "},
        {2, true, "NO NO PW PR "}, {2, false, "NO NO PW NO "},
        {-1, true, ""}, {-1, false, ""}, {3, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.read_back);
        // The text passed in is kept as a prefix, and the trailing blank lets the paths follow
        // directly.
        EXPECT_EQ(Update_Options("10.0.0.5 2007 ", c.option, c.read_back), std::string("10.0.0.5 2007 ") + c.tokens);
    }
}

TEST(UpdateCommandLine, ConfigurationWithReadBack)
{
    const std::filesystem::path master = "/opt/velmarion/MASTER";
    const std::filesystem::path project = "/opt/velmarion/PROJECTS/Line 3";
    EXPECT_EQ(update_command_line("10.0.0.5", configuration_only, true, master, project),
              "10.0.0.5 2007 NO NO PW PR \"/opt/velmarion/MASTER/sim84Q13.sim\" "
              "\"/opt/velmarion/PROJECTS/Line 3/bin/bank.bin\"");
    // The same values as a list carry no quotes; the quotes belong only to the one-line form.
    EXPECT_EQ(update_arguments("10.0.0.5", configuration_only, true, master, project),
              (std::vector<std::string>{"10.0.0.5", "2007", "NO", "NO", "PW", "PR",
                                        "/opt/velmarion/MASTER/sim84Q13.sim",
                                        "/opt/velmarion/PROJECTS/Line 3/bin/bank.bin"}));
}

TEST(UpdateCommandLine, NoTokensWithoutAChoice)
{
    // The paths then follow the 2007 directly, so their position in the line shifts.
    EXPECT_EQ(update_command_line("10.0.0.5", -1, true, "/m", "/p"),
              "10.0.0.5 2007 \"/m/sim84Q13.sim\" \"/p/bin/bank.bin\"");
    EXPECT_EQ(update_program_path("/opt/v"), std::filesystem::path("/opt/v/TCP_84Q13_Update.exe"));
}

// The configuration name rule and the command line's quoting rule are one: every name a configuration
// can be created with reaches the update program intact, and the names it refuses for quoting would not.
TEST(UpdateCommandLine, UsableConfigurationNamesReachTheProgramIntact)
{
    struct Case { const char* name; bool usable; };
    const Case cases[] = {
        {"Plant A", true}, {" Line 3 ", true}, {"a\tb", false}, {"x'y", true}, {"a&b|c", true},
        {"%PATH%", true}, {"-p", true},
        {"Plant \"A\"", false}, {"\"", false}, {"ab\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_usable_configuration_name(c.name), c.usable);
        const std::filesystem::path project = std::filesystem::path("/opt/velmarion/PROJECTS") / c.name;
        // For Plant "A" the first inner quote closes the group and the second opens it again. The
        // split path then reads Plant A without its quotes and differs from the list.
        const bool intact = split_command_line(update_command_line("10.0.0.5", 0, false, "/m", project)) ==
                            update_arguments("10.0.0.5", 0, false, "/m", project);
        EXPECT_EQ(survives_quoting(project.string()), intact);
        // The rule holds in one direction only: a name with a tab is refused although it would
        // pass through the quoting unharmed.
        if (c.usable) {
            EXPECT_TRUE(intact);
        }
    }
}

}  // namespace
