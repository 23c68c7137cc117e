#pragma once
// A real SNMP agent for the tests: /usr/sbin/snmpd in the foreground on 127.0.0.1 and a free UDP port,
// with a configuration of its own in a temporary folder (no system configuration, no system MIBs, no
// root). It answers by the time the constructor returns and is stopped by the destructor.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "snmp/snmp_request.h"
#include "support/temp_dir.h"

class SnmpAgent {
public:
    static constexpr const char* Program = "/usr/sbin/snmpd";
    static constexpr const char* Community = "Public";
    // What the agent holds.
    static constexpr const char* Location_OID = "1.3.6.1.2.1.1.6.0";  // OCTET STRING Location_Text
    static constexpr const char* Location_Text = "Lab 3";
    static constexpr const char* Contact_OID = "1.3.6.1.2.1.1.4.0";   // OCTET STRING, 60 bytes
    static constexpr const char* Uptime_OID = "1.3.6.1.2.1.1.3.0";    // TimeTicks
    static constexpr const char* Integer_OID = "1.3.6.1.4.1.8072.9999.1.0";  // INTEGER 42
    static constexpr const char* Big_Integer_OID = "1.3.6.1.4.1.8072.9999.2.0";  // INTEGER 70000
    static constexpr const char* Missing_OID = "1.3.6.1.4.1.8072.9999.7.0";
    static std::string contact_text() { return std::string(60, 'c'); }

    static bool available() { return access(Program, X_OK) == 0; }

    SnmpAgent()
    {
        // Another program may take the free port before the agent binds it; then the agent ends at
        // once and the next port is tried.
        for (int attempt = 0; attempt < 3 && !ready_; ++attempt) start();
    }
    ~SnmpAgent() { stop(); }
    SnmpAgent(const SnmpAgent&) = delete;
    SnmpAgent& operator=(const SnmpAgent&) = delete;

    // True once the agent answered a request.
    bool ready() const { return ready_; }
    int port() const { return port_; }
    SnmpTarget target() const
    {
        SnmpTarget t;
        t.address = "127.0.0.1";
        t.port = port_;
        t.community = Community;
        return t;
    }
    std::string log() const { return read_all(folder_ / "snmpd.log"); }

private:
    void start()
    {
        port_ = free_udp_port();
        const std::string config = "rocommunity " + std::string(Community) + " 127.0.0.1\n"
                                   "sysLocation " + Location_Text + "\n"
                                   "sysContact " + contact_text() + "\n"
                                   "override ." + Integer_OID + " integer 42\n"
                                   "override ." + Big_Integer_OID + " integer 70000\n";
        const auto config_file = folder_.write("snmpd.conf", config);
        const std::string pid_file = (folder_ / "snmpd.pid").string();
        const std::string address = "udp:127.0.0.1:" + std::to_string(port_);
        std::vector<std::string> args{Program,         "-f", "-Lf", (folder_ / "snmpd.log").string(), "-C", "-c",
                                      config_file.string(), "-p", pid_file, address};
        std::vector<std::string> env{"MIBS=", "MIBDIRS=" + folder_.path().string(),
                                     "SNMP_PERSISTENT_DIR=" + folder_.path().string(),
                                     "SNMPCONFPATH=" + folder_.path().string(), "PATH=/usr/bin:/bin"};
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, Program, nullptr, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
            return;
        }
        SnmpTarget probe = target();
        probe.timeout_ms = 100;
        probe.retries = 0;
        for (int attempt = 0; attempt < 200 && !ready_; ++attempt) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            ready_ = snmp_request(probe, Uptime_OID, false).kind == SnmpAnswerKind::value;
        }
        if (!ready_) stop();
    }
    void stop()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // A port nobody uses right now: the system's pick for a socket bound to port 0.
    static int free_udp_port()
    {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        if (fd >= 0) close(fd);
        return port;
    }

    TempDir folder_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};
