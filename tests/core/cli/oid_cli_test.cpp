/*
 * Checks the oid command, which translates names to numbers and numbers to names, one output line
 * per argument in the order given. Each translating test passes --mibs with a temporary folder, so
 * the result does not depend on MIB files elsewhere.
 */
#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/mib_fixture.h"

namespace {

TEST(OidCli, NamesAndNumbersOneLineEach)
{
    TempDir dir;  // an empty MIBS folder: the built-in names only
    const CliRun result = run({"oid", "sysUpTime.0", "1.3.6.1.2.1.2.2.1.10.3", "SNMPv2-MIB::sysDescr.0",
                               ".1.3.6.1.2.1.1.5.0", "--mibs", dir.path().string()});
    EXPECT_EQ(result.code, 0) << result.err;
    // Names come back as numbers and numbers as MODULE::name, with the instance at the end kept. A
    // module prefix or a leading dot in the argument is accepted.
    EXPECT_EQ(result.out, "1.3.6.1.2.1.1.3.0\nIF-MIB::ifInOctets.3\n1.3.6.1.2.1.1.1.0\nSNMPv2-MIB::sysName.0\n");
    EXPECT_EQ(result.err, "");
}

TEST(OidCli, UnknownOnesGoToStderrWithExitOneAndTheOthersArePrinted)
{
    TempDir dir;
    const CliRun result = run({"oid", "--mibs", dir.path().string(), "noSuchName.0", "ifInOctets.3", "5.7.9"});
    EXPECT_EQ(result.code, 1);
    // One bad argument does not stop the rest: the known name between the two unknown ones is
    // still printed.
    EXPECT_EQ(result.out, "1.3.6.1.2.1.2.2.1.10.3\n");
    EXPECT_NE(result.err.find("noSuchName.0"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("5.7.9"), std::string::npos) << result.err;
}

TEST(OidCli, MibFolderAddsItsNamesAndReportsTheBrokenFile)
{
    TempDir dir;
    const CliRun result = run({"oid", "exampleTemperature.0", "1.3.6.1.4.1.99999.3.1.2.4", "--mibs",
                               mib_fixture::write_mib_folder(dir).string()});
    // A module that cannot be loaded is only reported on stderr; the exit code stays 0 because
    // both arguments were resolved.
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "1.3.6.1.4.1.99999.1.0\nEXAMPLE-DEVICE-MIB::examplePortLoad.4\n");
    EXPECT_NE(result.err.find("EXAMPLE-BROKEN-MIB.my (module EXAMPLE-BROKEN-MIB) was not loaded: Cannot find module "
                              "(EXAMPLE-MISSING-MIB)"),
              std::string::npos)
        << result.err;
}

TEST(OidCli, UsageErrors)
{
    EXPECT_EQ(run({"oid"}).code, 2);
    EXPECT_EQ(run({"oid", "sysUpTime", "--mibs"}).code, 2);
}

}  // namespace
