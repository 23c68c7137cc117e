#include <gtest/gtest.h>

#include <optional>

#include "editing/checks.h"

namespace {

using P = Communication_Parameters;

struct Case {
    const char* what;
    void (*edit)(P&);
    int message;  // 0: passes
};

// clang-format off
const Case cases[] = {
    {"the defaults pass",                 [](P&) {}, 0},
    // address bytes: 0..255 in any form of the integer rule
    {"IP1 0",                             [](P& p) { p.SNMP_Manager_IP1 = "0"; }, 0},
    {"IP1 255",                           [](P& p) { p.SNMP_Manager_IP1 = "255"; }, 0},
    {"IP1 $C0",                           [](P& p) { p.SNMP_Manager_IP1 = "$C0"; }, 0},
    {"IP1 0xC0",                          [](P& p) { p.SNMP_Manager_IP1 = "0xC0"; }, 0},
    {"IP1 with a leading blank",          [](P& p) { p.SNMP_Manager_IP1 = " 10"; }, 0},
    {"IP1 with a trailing blank",         [](P& p) { p.SNMP_Manager_IP1 = "10 "; }, 444},
    {"IP1 empty",                         [](P& p) { p.SNMP_Manager_IP1 = ""; }, 444},
    {"IP1 256",                           [](P& p) { p.SNMP_Manager_IP1 = "256"; }, 444},
    {"IP1 -1",                            [](P& p) { p.SNMP_Manager_IP1 = "-1"; }, 444},
    {"IP2 256",                           [](P& p) { p.SNMP_Manager_IP2 = "256"; }, 445},
    {"IP3 a",                             [](P& p) { p.SNMP_Manager_IP3 = "a"; }, 446},
    {"IP4 256",                           [](P& p) { p.SNMP_Manager_IP4 = "256"; }, 447},
    {"SM1 256",                           [](P& p) { p.SNMP_Manager_SM1 = "256"; }, 448},
    {"SM2 256",                           [](P& p) { p.SNMP_Manager_SM2 = "256"; }, 449},
    {"SM3 256",                           [](P& p) { p.SNMP_Manager_SM3 = "256"; }, 450},
    {"SM4 256",                           [](P& p) { p.SNMP_Manager_SM4 = "256"; }, 451},
    // the gateway only when it is on
    {"gateway off, GAT2 not a number",    [](P& p) { p.SNMP_Manager_GAT2 = "abc"; }, 0},
    {"gateway on, GAT1 256",              [](P& p) { p.SNMP_Manager_EN_GAT = true; p.SNMP_Manager_GAT1 = "256"; }, 452},
    {"gateway on, GAT2 not a number",     [](P& p) { p.SNMP_Manager_EN_GAT = true; p.SNMP_Manager_GAT2 = "abc"; }, 453},
    {"gateway on, GAT3 empty",            [](P& p) { p.SNMP_Manager_EN_GAT = true; p.SNMP_Manager_GAT3 = ""; }, 454},
    {"gateway on, GAT4 256",              [](P& p) { p.SNMP_Manager_EN_GAT = true; p.SNMP_Manager_GAT4 = "256"; }, 455},
    {"gateway on, all valid",             [](P& p) { p.SNMP_Manager_EN_GAT = true; }, 0},
    // node ID 1..127
    {"ID 0",                              [](P& p) { p.CAN_ID_DEV = "0"; }, 501},
    {"ID 1",                              [](P& p) { p.CAN_ID_DEV = "1"; }, 0},
    {"ID 127",                            [](P& p) { p.CAN_ID_DEV = "127"; }, 0},
    {"ID 0x7F",                           [](P& p) { p.CAN_ID_DEV = "0x7F"; }, 0},
    {"ID 128",                            [](P& p) { p.CAN_ID_DEV = "128"; }, 501},
    // network start delay only when network start is on
    {"network start off, delay x",        [](P& p) { p.CAN_DELAY = "x"; }, 0},
    {"network start on, delay 0",         [](P& p) { p.CAN_NET_OPE = true; p.CAN_DELAY = "0"; }, 0},
    {"network start on, delay 255",       [](P& p) { p.CAN_NET_OPE = true; p.CAN_DELAY = "255"; }, 0},
    {"network start on, delay 256",       [](P& p) { p.CAN_NET_OPE = true; p.CAN_DELAY = "256"; }, 502},
    // SDO time-out 1..100000000
    {"time-out 0",                        [](P& p) { p.CAN_SDO_TIMEOUT = "0"; }, 503},
    {"time-out 1",                        [](P& p) { p.CAN_SDO_TIMEOUT = "1"; }, 0},
    {"time-out 100000000",                [](P& p) { p.CAN_SDO_TIMEOUT = "100000000"; }, 0},
    {"time-out 100000001",                [](P& p) { p.CAN_SDO_TIMEOUT = "100000001"; }, 503},
    // SYNC time only when SYNC is on
    {"SYNC off, time x",                  [](P& p) { p.CANopen_Sync_Time = "x"; }, 0},
    {"SYNC on, time 0",                   [](P& p) { p.CANopen_Enable_Sync = true; p.CANopen_Sync_Time = "0"; }, 0},
    {"SYNC on, time 4000000",             [](P& p) { p.CANopen_Enable_Sync = true; p.CANopen_Sync_Time = "4000000"; }, 0},
    {"SYNC on, time 4000001",             [](P& p) { p.CANopen_Enable_Sync = true; p.CANopen_Sync_Time = "4000001"; }, 504},
    {"SYNC on, time -1",                  [](P& p) { p.CANopen_Enable_Sync = true; p.CANopen_Sync_Time = "-1"; }, 504},
    // not checked at all
    {"station name of any length",        [](P& p) { p.SNMP_Name_of_Station = std::string(40, 'n'); }, 0},
    {"baud rate outside the list",        [](P& p) { p.CAN_BAUD = 42; }, 0},
    // the first failure wins
    {"IP1 and ID both bad",               [](P& p) { p.SNMP_Manager_IP1 = ""; p.CAN_ID_DEV = "0"; }, 444},
    {"SM4 and time-out both bad",         [](P& p) { p.SNMP_Manager_SM4 = "x"; p.CAN_SDO_TIMEOUT = "0"; }, 451},
    {"delay and SYNC both bad",           [](P& p) { p.CAN_NET_OPE = p.CANopen_Enable_Sync = true;
                                                     p.CAN_DELAY = p.CANopen_Sync_Time = "-5"; }, 502},
};
// clang-format on

TEST(CheckCommunicationParameters, Cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P values;
        c.edit(values);
        const std::optional<CheckFailure> failure = check_communication_parameters(values);
        if (c.message == 0) {
            EXPECT_FALSE(failure) << failure->message;
        } else {
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->message, c.message);
            EXPECT_EQ(failure->row_prefix, -1);
            EXPECT_EQ(failure->suffix, "");
        }
    }
}

TEST(CheckCommunicationParameters, ComposesTheMessageAlone)
{
    Language lang;
    lang.texts[501] = "Error CANopen!! ID Device must be between 1 and 127";
    P values;
    values.CAN_ID_DEV = "200";
    const auto failure = check_communication_parameters(values);
    ASSERT_TRUE(failure);
    EXPECT_EQ(compose(*failure, lang), "Error CANopen!! ID Device must be between 1 and 127");
}

}  // namespace
