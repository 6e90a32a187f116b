#pragma once
// Starts the web-service counterpart (web_counterpart.py) for one test: an
// HTTPS server on 127.0.0.1 with a certificate from an authority it made a
// moment ago, on a fresh database. Tests queue its replies, cut its next
// handshakes, read back the requests it received and the codes it "mailed".
// Stopped when the object goes. Mailed codes carry the secrets' marker "S3CRET".
#include <curl/curl.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <strings.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class WebCounterpart {
  public:
    struct Reply {
        int status = 200;
        std::string body;  // sent as it stands
        double delay = 0;  // seconds before the reply goes out
        // Seconds between the body's bytes (0: the body at once).
        double trickle = 0;
        // The body goes out this many times over, as one body.
        int repeat = 1;
    };
    struct Request {
        std::string method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
        std::string body;

        std::string header(const std::string& name) const {
            for (const auto& [key, value] : headers)
                if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
            return "";
        }
        bool hasHeader(const std::string& name) const {
            for (const auto& entry : headers)
                if (strcasecmp(entry.first.c_str(), name.c_str()) == 0) return true;
            return false;
        }
    };

    // With a folder, the service keeps its state there (and the folder stays):
    // a second counterpart on the same folder is the service restarted.
    // Options go to the counterpart as they stand (such as "--custom-server" and its four values).
    explicit WebCounterpart(const std::string& folder = "", const std::vector<std::string>& options = {}) {
        if (folder.empty()) {
            char pattern[] = "/tmp/kv2-web-XXXXXX";
            if (!::mkdtemp(pattern)) return;
            folder_ = pattern;
            ownsFolder_ = true;
        } else {
            folder_ = folder;
        }
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<std::string> words = {KV2_PYTHON, KV2_WEB_COUNTERPART, "--quiet", "--dir",
                                              folder_,    "--code-prefix",     "S3CRET"};
            words.insert(words.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            ::execv(KV2_PYTHON, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        pollfd entry{out[0], POLLIN, 0};
        char c = 0;
        while (line.find('\n') == std::string::npos && ::poll(&entry, 1, 20000) > 0 &&
               ::read(out[0], &c, 1) == 1)
            line += c;
        ::close(out[0]);
        // "READY <base URL> <authority file>"
        const size_t first = line.find(' ');
        const size_t second = line.find(' ', first + 1);
        if (line.rfind("READY ", 0) != 0 || second == std::string::npos) return;
        baseUrl_ = line.substr(first + 1, second - first - 1);
        authority_ = line.substr(second + 1);
        while (!authority_.empty() && (authority_.back() == '\n' || authority_.back() == '\r'))
            authority_.pop_back();
    }

    ~WebCounterpart() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ignored;
        if (ownsFolder_ && !folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    WebCounterpart(const WebCounterpart&) = delete;
    WebCounterpart& operator=(const WebCounterpart&) = delete;

    bool ok() const { return !baseUrl_.empty(); }
    const std::string& baseUrl() const { return baseUrl_; }
    const std::string& authorityFile() const { return authority_; }

    // Queues replies for method ("*": any) and path (a trailing "*" matches every
    // path it starts); when they are used up the canned world answers again.
    bool script(const std::string& method, const std::string& path, const std::vector<Reply>& replies) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        w.StartObject();
        w.Key("method");
        w.String(method.c_str());
        w.Key("path");
        w.String(path.c_str());
        w.Key("replies");
        w.StartArray();
        for (const Reply& reply : replies) {
            w.StartObject();
            w.Key("status");
            w.Int(reply.status);
            w.Key("body");
            w.String(reply.body.c_str(), static_cast<rapidjson::SizeType>(reply.body.size()));
            w.Key("delay");
            w.Double(reply.delay);
            w.Key("trickle");
            w.Double(reply.trickle);
            w.Key("repeat");
            w.Int(reply.repeat);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
        return control("POST", "script", buffer.GetString());
    }
    bool script(const std::string& method, const std::string& path, int status, const std::string& body,
                double delay = 0) {
        return script(method, path, std::vector<Reply>{{status, body, delay}});
    }

    // The next count connections are closed during the TLS handshake.
    bool breakHandshakes(int count) {
        return control("POST", "break", "{\"count\":" + std::to_string(count) + "}");
    }

    bool reset() { return control("POST", "reset", "{}"); }

    // Makes an account that signs in with a password.
    bool addPasswordAccount(const std::string& email, const std::string& password) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        w.StartObject();
        w.Key("email");
        w.String(email.c_str());
        w.Key("password");
        w.String(password.c_str());
        w.EndObject();
        return control("POST", "account", buffer.GetString());
    }

    const std::string& folder() const { return folder_; }
    // The mails written to the outbox, oldest first.
    int mailCount() const {
        std::error_code ignored;
        int count = 0;
        for (auto it = std::filesystem::directory_iterator(folder_ + "/outbox", ignored);
             it != std::filesystem::directory_iterator(); ++it)
            ++count;
        return count;
    }
    // The code of the newest mail to the address ("" when none).
    std::string mailedCode(const std::string& email) const {
        std::error_code ignored;
        std::string newest, code;
        for (auto it = std::filesystem::directory_iterator(folder_ + "/outbox", ignored);
             it != std::filesystem::directory_iterator(); ++it) {
            const std::string name = it->path().filename().string();
            const size_t dash = name.find('-');
            if (dash == std::string::npos || name.substr(dash + 1) != mailName(email) || name < newest)
                continue;
            std::ifstream in(it->path());
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("Code: ", 0) == 0) {
                    newest = name;
                    code = line.substr(6);
                }
        }
        return code;
    }

    // The requests received so far, oldest first (control requests not included).
    std::vector<Request> requests() {
        std::string text;
        std::vector<Request> out;
        if (!control("GET", "requests", "", &text)) return out;
        rapidjson::Document document;
        document.Parse(text.c_str());
        if (!document.IsObject() || !document.HasMember("requests") || !document["requests"].IsArray())
            return out;
        for (const auto& item : document["requests"].GetArray()) {
            Request request;
            request.method = item["method"].GetString();
            request.target = item["target"].GetString();
            request.body = item["body"].GetString();
            for (const auto& pair : item["headers"].GetArray())
                request.headers.emplace_back(pair[0].GetString(), pair[1].GetString());
            out.push_back(std::move(request));
        }
        return out;
    }

  private:
    // The outbox file name part of an address, as the counterpart writes it.
    static std::string mailName(const std::string& email) {
        std::string name;
        for (const char c : email)
            name +=
                (std::isalnum(static_cast<unsigned char>(c)) || c == '@' || c == '.' || c == '_' || c == '-')
                    ? c
                    : '_';
        return name + ".txt";
    }

    static size_t collect(char* data, size_t size, size_t count, void* user) {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    }

    bool control(const char* method, const std::string& command, const std::string& body,
                 std::string* reply = nullptr) {
        if (!ok()) return false;
        CURL* easy = curl_easy_init();
        if (!easy) return false;
        const std::string url = baseUrl_ + "/_counterpart/" + command;
        std::string sink;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_CAINFO, authority_.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, 20L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, reply ? reply : &sink);
        if (std::string(method) == "POST") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        }
        const CURLcode code = curl_easy_perform(easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(easy);
        return code == CURLE_OK && status == 200;
    }

    std::string folder_;
    bool ownsFolder_ = false;
    pid_t pid_ = -1;
    std::string baseUrl_;
    std::string authority_;
};

}  // namespace testsupport
