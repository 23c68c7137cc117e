#pragma once
// MIB texts for the tests of the user's MIBS folder. Debian ships no IETF MIB text files, so the folder
// carries a minimal SNMPv2-SMI of its own (the tree down to enterprises and mib-2), as an agent maker's
// bundle would carry the real one.
#include <string_view>

#include "temp_dir.h"

namespace mib_fixture {

inline constexpr std::string_view Base_Smi = R"(SNMPv2-SMI DEFINITIONS ::= BEGIN
org            OBJECT IDENTIFIER ::= { iso 3 }
dod            OBJECT IDENTIFIER ::= { org 6 }
internet       OBJECT IDENTIFIER ::= { dod 1 }
mgmt           OBJECT IDENTIFIER ::= { internet 2 }
mib-2          OBJECT IDENTIFIER ::= { mgmt 1 }
private        OBJECT IDENTIFIER ::= { internet 4 }
enterprises    OBJECT IDENTIFIER ::= { private 1 }
END
)";

// One scalar of each Type and a table with one column, under enterprises.99999.
inline constexpr std::string_view Good_Mib = R"(EXAMPLE-DEVICE-MIB DEFINITIONS ::= BEGIN
IMPORTS
    MODULE-IDENTITY, OBJECT-TYPE, Integer32, enterprises FROM SNMPv2-SMI;

exampleDevice MODULE-IDENTITY
    LAST-UPDATED "202601010000Z"
    ORGANIZATION "Example"
    CONTACT-INFO "none"
    DESCRIPTION  "A device for the tests."
    ::= { enterprises 99999 }

exampleTemperature OBJECT-TYPE
    SYNTAX      Integer32 (-50..150)
    MAX-ACCESS  read-only
    STATUS      current
    DESCRIPTION "The cabinet temperature in degrees."
    ::= { exampleDevice 1 }

exampleLabel OBJECT-TYPE
    SYNTAX      OCTET STRING (SIZE (0..32))
    MAX-ACCESS  read-write
    STATUS      current
    DESCRIPTION "A label the operator gives the device."
    ::= { exampleDevice 2 }

examplePortTable OBJECT-TYPE
    SYNTAX      SEQUENCE OF ExamplePortEntry
    MAX-ACCESS  not-accessible
    STATUS      current
    DESCRIPTION "The ports."
    ::= { exampleDevice 3 }

examplePortEntry OBJECT-TYPE
    SYNTAX      ExamplePortEntry
    MAX-ACCESS  not-accessible
    STATUS      current
    DESCRIPTION "One port."
    INDEX       { examplePortIndex }
    ::= { examplePortTable 1 }

ExamplePortEntry ::= SEQUENCE { examplePortIndex Integer32, examplePortLoad Integer32 }

examplePortIndex OBJECT-TYPE
    SYNTAX      Integer32 (1..64)
    MAX-ACCESS  not-accessible
    STATUS      current
    DESCRIPTION "The port number."
    ::= { examplePortEntry 1 }

examplePortLoad OBJECT-TYPE
    SYNTAX      Integer32
    MAX-ACCESS  read-only
    STATUS      current
    DESCRIPTION "The load of the port in percent."
    ::= { examplePortEntry 2 }
END
)";

// Imports from a module that no file of the folder defines.
inline constexpr std::string_view Broken_Mib = R"(EXAMPLE-BROKEN-MIB DEFINITIONS ::= BEGIN
IMPORTS
    OBJECT-TYPE, Integer32 FROM SNMPv2-SMI
    exampleMissingRoot FROM EXAMPLE-MISSING-MIB;

exampleOrphan OBJECT-TYPE
    SYNTAX      Integer32
    MAX-ACCESS  read-only
    STATUS      current
    DESCRIPTION "Hangs under a node nobody defines."
    ::= { exampleMissingRoot 1 }
END
)";

// A MIBS folder inside `dir` with the base module, the good MIB and the broken one.
inline std::filesystem::path write_mib_folder(const TempDir& dir, std::string_view folder = "MIBS")
{
    const std::string base(folder);
    dir.write(base + "/SNMPv2-SMI.txt", Base_Smi);
    dir.write(base + "/EXAMPLE-DEVICE-MIB.mib", Good_Mib);
    dir.write(base + "/EXAMPLE-BROKEN-MIB.my", Broken_Mib);
    return dir / folder;
}

}  // namespace mib_fixture
