/*
 * Serves canned replies from one background thread, so that a test can run a real HTTP client in
 * its own thread. The constructor binds, listens and starts the thread; serve() then takes one
 * connection per reply, in order, reads the request head, stores it and acts on the reply. The two
 * threads share requests_, guarded by mutex_, and the atomic stop_, which the destructor sets to
 * end each wait. When the replies are used up the thread ends, and later connections get no
 * answer.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 (a port the system picks) that answers each connection with the next
// canned answer and records the request head it got.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttpServer {
public:
    // All three read and record the request first; close_at_once then closes without sending a
    // byte.
    enum class Action { answer, close_at_once, stay_silent };
    struct Reply {
        Action action = Action::answer;
        std::string bytes;  // the whole answer: status line, headers, body
    };

    static Reply ok(const std::string& body, const std::string& extra_headers = {})
    {
        // Content-Length follows from the body, 10 for "VER. 1.002". Each extra header must bring
        // its own CRLF, because the blank line that ends the head comes right after them.
        return {Action::answer, "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                    std::to_string(body.size()) + "\r\n" + extra_headers + "\r\n" + body};
    }
    static Reply status(int code, const std::string& reason, const std::string& body)
    {
        return {Action::answer, "HTTP/1.0 " + std::to_string(code) + " " + reason +
                                    "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body};
    }

    explicit LoopbackHttpServer(std::vector<Reply> replies) : replies_(std::move(replies))
    {
        // A proxy set in the environment must not take the requests meant for this server.
        ::setenv("no_proxy", "127.0.0.1", 1);
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The zeroed address asks for port 0, which lets the system choose; getsockname then tells
        // which port it was. On a failure port_ stays 0 and no thread is started, so callers check
        // port() before use.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Started last, when the listener and the port are set, since the thread uses this object
        // from here on.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer()
    {
        // The order matters: stop_ lets the thread leave its waits, join waits for that, and only
        // then is the listener closed that the thread was polling.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    // The thread holds a pointer to this object, so it must not be copied.
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::vector<std::string> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Polls in slices of 20 ms so that a set stop_ is noticed soon even when nothing arrives.
    // False means stopping or a poll error.
    bool wait_readable(int fd) const
    {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, 20);
            if (ready > 0) return true;
            if (ready < 0) return false;
        }
        return false;
    }

    // A head may come in several pieces, so it reads until the blank line is there. If the client
    // closes early or the server stops, it returns what it has.
    std::string read_head(int connection) const
    {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos && wait_readable(connection)) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        return head;
    }

    void serve()
    {
        for (const Reply& reply : replies_) {
            if (!wait_readable(listener_)) return;
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) return;
            const std::string head = read_head(connection);
            {
                // Recorded before the answer goes out, so a client that has its answer will find
                // its request in requests().
                std::lock_guard lock(mutex_);
                requests_.push_back(head);
            }
            // MSG_NOSIGNAL keeps a client that has already hung up from ending the test process
            // with SIGPIPE.
            if (reply.action == Action::answer) {
                ::send(connection, reply.bytes.data(), reply.bytes.size(), MSG_NOSIGNAL);
            } else if (reply.action == Action::stay_silent) {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ::close(connection);
        }
    }

    std::vector<Reply> replies_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
