/*
 * Listens on a port the system picks and turns each connection into one call of the handler. The
 * constructor opens the socket and starts the thread. The thread accepts a client, reads the
 * header block and then the body, and sends what the handler returns. The handler runs on that
 * thread, so data it shares with the test needs its own locking. The waits for input go through
 * waitReadable, which watches the stop flag, so the destructor can join the thread.
 */
#pragma once
// A tiny blocking HTTP/1.1 server on 127.0.0.1 for tests: one thread, one
// connection at a time, every reply closes the connection. The handler decides
// the reply; a reply with `stall` set is never sent (for time-outs).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpTestRequest {
    std::string method;
    std::string target;  // path with query
    // Whole lines such as "Accept: text/html", without the line end.
    std::vector<std::string> headers;
    std::string body;

    // Returns the value of the first header with this name, in any letter case, or an empty string
    // if there is none. The colon must follow the name directly, so "Content" doesn't match
    // "Content-Length: 5".
    std::string header(const std::string& name) const {
        for (const auto& line : headers)
            if (line.size() > name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0 &&
                line[name.size()] == ':')
                return line.substr(line.find_first_not_of(' ', name.size() + 1));
        return "";
    }
};

struct HttpTestReply {
    int status = 200;
    // Whole lines without a line end. Content-Length and Connection are added when the reply is
    // sent.
    std::vector<std::string> headers;
    std::string body;
    bool stall = false;
};

class LocalHttpServer {
  public:
    using Handler = std::function<HttpTestReply(const HttpTestRequest&)>;

    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port was left at 0, so bind picks a free one and getsockname reads it back. If a
        // step fails, no thread starts and port() stays 0.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Listening has already begun, so a client may connect as soon as the constructor returns.
        thread_ = std::thread([this] { serve(); });
    }

    ~LocalHttpServer() {
        // The flag must be set before the join, or the thread would never leave its loop. The
        // socket is closed last because the thread polls it until then.
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Counts requests read in full, including those whose reply stalls, and counts them before the
    // handler runs.
    int requestCount() const { return requests_; }

    // A port on which nothing listens (bound once, then closed).
    static int unusedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

  private:
    // Waits for fd to be readable, giving up when the server stops.
    bool waitReadable(int fd) const {
        pollfd entry{fd, POLLIN, 0};
        while (!stopping_) {
            // The 20 ms limit is how often the stop flag is looked at while nothing arrives. A
            // closed connection also ends the wait with true, and the recv that follows then
            // reports the end.
            const int ready = ::poll(&entry, 1, 20);
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return false;
        }
        return false;
    }

    void serve() {
        while (waitReadable(listener_)) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            handle(client);
            ::close(client);
        }
    }

    void handle(int client) {
        std::string data;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        // The header block may arrive in pieces, so the search covers everything received so far.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (!waitReadable(client)) return;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            data.append(buffer, static_cast<size_t>(got));
        }
        HttpTestRequest request;
        size_t lineStart = 0;
        bool first = true;
        while (lineStart < headerEnd) {
            const size_t lineEnd = data.find("\r\n", lineStart);
            const std::string line = data.substr(lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 2;
            if (first) {
                const size_t space = line.find(' ');
                request.method = line.substr(0, space);
                // The target lies between the first and the last space: "GET /a?b=1 HTTP/1.1"
                // gives "/a?b=1".
                request.target = line.substr(space + 1, line.rfind(' ') - space - 1);
                first = false;
            } else {
                request.headers.push_back(line);
            }
        }
        const std::string lengthText = request.header("Content-Length");
        const size_t bodyLength = lengthText.empty() ? 0 : std::stoul(lengthText);
        // The first part of the body may have come along with the headers. Only the rest is read
        // below.
        request.body = data.substr(headerEnd + 4);
        while (request.body.size() < bodyLength) {
            if (!waitReadable(client)) return;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.body.append(buffer, static_cast<size_t>(got));
        }
        ++requests_;
        const HttpTestReply reply = handler_(request);
        if (reply.stall) {
            // Hold the connection silently until the client gives up or we stop.
            while (waitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
            return;
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\n";
        for (const auto& line : reply.headers) out += line + "\r\n";
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
               reply.body;
        // send may take only part of the data, so the loop goes on from where it stopped.
        // MSG_NOSIGNAL makes a client that has gone an error return instead of a SIGPIPE that
        // would end the test program.
        for (size_t sent = 0; sent < out.size();) {
            const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic, like the counter below, because the test's thread and the server's thread both use
    // it.
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace testsupport
