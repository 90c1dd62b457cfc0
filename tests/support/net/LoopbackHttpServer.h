/*
 * Accepts loopback connections on one thread and answers each on a thread of its own, closing it
 * after a single response. The constructor binds and starts accepting, so port() and url() are
 * usable once it returns. A serving thread reads the request, records it, then picks the answer by
 * target. One mutex guards the recorded requests, fixed bodies and flags that the test and server
 * threads share, and a condition variable wakes held requests on release() or destruction.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for the web tests, one thread per connection. Routes:
//   /echo...          200, body "METHOD TARGET\ncontent-type: CT\n" followed by the request body
//   /status/N         status N
//   /redirect         302 to /echo?redirected
//   /redirect-file    302 to a file: address
//   /query            200, body "score=12&name=Ember%20Vigil"
//   /binary           200, the 256 byte values in order
//   /hold             answers only once release() is called (or the server stops)
//   any target given to setBody: 200 with that body
class LoopbackHttpServer {
public:
    // One parsed request; target keeps its query string, and contentType stays empty when the
    // header is absent.
    struct Seen {
        std::string method, target, contentType, body;
    };

    LoopbackHttpServer() {
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, and getsockname below reads back which one it
        // was.
        addr.sin_port = 0;
        int yes = 1;
        ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd, 16) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
        portNumber = ntohs(addr.sin_port);
        acceptor = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackHttpServer() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Both flags change under the lock before the wake-up: stopping turns away a
            // connection accepted late, and released lets held requests finish, without which
            // joining their threads would block forever.
            stopping = true;
            released = true;
        }
        changed.notify_all();
        ::shutdown(listenFd, SHUT_RDWR);
        ::close(listenFd);
        // The acceptor must end first: after that nothing appends to connections, so the loop
        // below can walk it without the lock. Holding the lock there would deadlock with serving
        // threads that still need it.
        acceptor.join();
        for (auto& t : connections) t.join();
    }

    int port() const { return portNumber; }
    // A body set here wins over the built-in routes, and it matches the whole target, query string
    // included.
    void setBody(const std::string& target, std::string body) {
        std::lock_guard<std::mutex> lock(mutex);
        bodies[target] = std::move(body);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(portNumber) + path; }

    // Returns a copy, so the caller can inspect it while more requests arrive. Requests are
    // recorded before they are answered, so a client holding its response finds its request here.
    std::vector<Seen> requests() const {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }

    // True once a request for /hold has arrived.
    bool holding() const {
        std::lock_guard<std::mutex> lock(mutex);
        return held > 0;
    }

    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Nothing resets this flag, so later /hold requests are answered at once.
            released = true;
        }
        changed.notify_all();
    }

private:
    void acceptLoop() {
        for (;;) {
            int fd = ::accept(listenFd, nullptr, nullptr);
            // A failed accept ends the loop, which is how the destructor's shutdown of the
            // listening socket stops this thread.
            if (fd < 0) return;
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) {
                ::close(fd);
                return;
            }
            connections.emplace_back([this, fd] { serve(fd); });
        }
    }

    static std::string lower(std::string s) {
        // The unsigned char cast is needed because tolower is undefined for negative values other
        // than EOF.
        for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    void serve(int fd) {
        std::string in;
        char buf[4096];
        std::size_t headerEnd;
        // The header may arrive in several pieces, so input accumulates up to the blank line. A
        // peer that closes earlier is dropped without being recorded.
        while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return (void)::close(fd);
            in.append(buf, static_cast<std::size_t>(n));
        }
        Seen r;
        std::string head = in.substr(0, headerEnd);
        // For "GET /echo HTTP/1.1" the spaces are at 3 and 9, so the target is the 5 characters
        // from index 4.
        std::size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
        r.method = head.substr(0, sp1);
        r.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        std::size_t length = 0;
        std::size_t pos = head.find("\r\n");
        while (pos != std::string::npos) {
            std::size_t next = head.find("\r\n", pos + 2);
            // Skips the line break at pos. The last header has none after it, because head stops
            // before the blank line, so it takes the rest of the string.
            std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = lower(line.substr(0, colon));
                std::string value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.erase(0, 1);
                if (name == "content-length") length = std::stoul(value);
                if (name == "content-type") r.contentType = value;
            }
            pos = next;
        }
        // Reads may have run past the blank line; those bytes already belong to the body, and only
        // the remainder up to Content-Length is read below.
        r.body = in.substr(headerEnd + 4);
        while (r.body.size() < length) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            r.body.append(buf, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(r);
        }

        int status = 200;
        std::string extra, body;
        std::optional<std::string> fixed;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (auto it = bodies.find(r.target); it != bodies.end()) fixed = it->second;
        }
        if (fixed) {
            body = *fixed;
        } else if (r.target.rfind("/echo", 0) == 0) {
            body = r.method + " " + r.target + "\ncontent-type: " + r.contentType + "\n" + r.body;
        } else if (r.target.rfind("/status/", 0) == 0) {
            status = std::atoi(r.target.c_str() + 8);
            body = "status " + std::to_string(status);
        } else if (r.target == "/redirect") {
            status = 302;
            extra = "Location: /echo?redirected\r\n";
        } else if (r.target == "/redirect-file") {
            status = 302;
            extra = "Location: file:///etc/hostname\r\n";
        } else if (r.target == "/query") {
            body = "score=12&name=Ember%20Vigil";
        } else if (r.target == "/binary") {
            for (int i = 0; i < 256; ++i) body.push_back(static_cast<char>(i));
        } else if (r.target == "/hold") {
            std::unique_lock<std::mutex> lock(mutex);
            ++held;
            // Waiting gives up the mutex, so other requests and holding() carry on meanwhile. The
            // condition also covers a release() that came before this request.
            changed.wait(lock, [this] { return released; });
            body = "held";
        } else {
            status = 404;
        }
        std::string out = "HTTP/1.1 " + std::to_string(status) +
                          " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extra +
                          "\r\n" + body;
        std::size_t sent = 0;
        while (sent < out.size()) {
            // One send may take only part of the buffer, hence the loop. MSG_NOSIGNAL makes a
            // vanished client an error return instead of a SIGPIPE that would end the test
            // process.
            ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }

    int listenFd = -1;
    int portNumber = 0;
    std::thread acceptor;
    // Finished threads stay here until the destructor joins them.
    std::vector<std::thread> connections;
    std::map<std::string, std::string> bodies;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Seen> seen;
    bool stopping = false;
    bool released = false;
    int held = 0;
};
