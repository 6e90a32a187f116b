#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/EngineThread.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"

namespace eng {
namespace {

constexpr const char* kTag = "HttpClient";
// A reply larger than this is refused rather than exhausting memory.
constexpr size_t kMaxResponseSize = HttpClient::kMaxResponseSize;

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET:
            return "GET";
        case HttpRequest::Type::POST:
            return "POST";
        case HttpRequest::Type::PUT:
            return "PUT";
        case HttpRequest::Type::DELETE:
            return "DELETE";
    }
    return "GET";
}

// The URL as it may appear in the log: no credentials, no query, no fragment.
std::string urlForLog(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = shown.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t at = shown.find('@', hostStart);
    if (at != std::string::npos && at < shown.find('/', hostStart))
        shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}

// What the worker hands back: plain data, filled into the response on the engine's thread.
struct Result {
    int status = -1;
    bool succeeded = false;
    std::vector<char> body;
    std::vector<std::string> headers;
    std::string error;
};

// What the worker is given: plain data; the request and its response stay on
// the engine's thread, found again by the id.
struct Job {
    uint64_t id = 0;
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<std::string> headers;
    std::vector<char> body;
    int connectTimeout = 0;
    int readTimeout = 0;
    int totalTimeout = 0;
    std::string authorityFile;
};

struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Result result;
    bool tooLarge = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::vector<char>& body = transfer->result.body;
    if (body.size() + bytes > kMaxResponseSize) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    if (body.empty()) {
        // The declared length, when within the cap, is room made once instead
        // of a body grown by doubling.
        curl_off_t declared = -1;
        if (curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK &&
            declared > 0 && static_cast<uint64_t>(declared) <= kMaxResponseSize)
            body.reserve(static_cast<size_t>(declared));
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

// The length a reply header line declares, or -1.
long long declaredLength(const std::string& line) {
    static constexpr std::string_view kName = "content-length:";
    if (line.size() <= kName.size()) return -1;
    for (size_t i = 0; i < kName.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != kName[i]) return -1;
    size_t at = kName.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    long long value = 0;
    bool digits = false;
    for (; at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])); ++at) {
        digits = true;
        if (value > (1LL << 50)) return 1LL << 50;
        value = value * 10 + (line[at] - '0');
    }
    return digits ? value : -1;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A body declared larger than the cap is refused before it comes.
    if (declaredLength(line) > static_cast<long long>(kMaxResponseSize)) {
        transfer->tooLarge = true;
        return 0;
    }
    if (!line.empty() && transfer->result.headers.size() < 1000)
        transfer->result.headers.push_back(std::move(line));
    return bytes;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The requests sent and not yet completed, on the engine's thread. Completions
// reach it through a weak reference, so that none runs after the client is gone.
struct HttpClient::InFlight {
    HttpClient* client = nullptr;
    uint64_t nextId = 1;
    std::map<uint64_t, RefPtr<HttpResponse>> responses;

    void complete(uint64_t id, Result result);
};

class HttpClient::Worker {
  public:
    explicit Worker(std::weak_ptr<InFlight> inFlight)
        : inFlight_(std::move(inFlight)), multi_(curl_multi_init()) {
        thread_ = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake();
        thread_.join();
        // The worker has finished; what it left is ours to drop.
        for (auto& [easy, transfer] : transfers_) curl_multi_remove_handle(multi_, easy);
        transfers_.clear();
        curl_multi_cleanup(multi_);
    }

    void enqueue(Job job) {
        {
            std::lock_guard lock(mutex_);
            pending_.push_back(std::move(job));
        }
        wake();
    }

  private:
    void wake() {
        condition_.notify_one();
        curl_multi_wakeup(multi_);
    }

    void run() {
        for (;;) {
            std::deque<Job> starting;
            {
                std::unique_lock lock(mutex_);
                if (transfers_.empty())
                    condition_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
                if (stopping_) return;
                starting.swap(pending_);
            }
            for (auto& job : starting) start(std::move(job));
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left))
                if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
            if (!transfers_.empty()) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void start(Job job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->job = std::move(job);
        const Job& j = transfer->job;
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        if (!easy) {
            transfer->result.error = "cannot create transfer";
            complete(*transfer);
            return;
        }
        curl_easy_setopt(easy, CURLOPT_URL, j.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        if (!j.authorityFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, j.authorityFile.c_str());
        if (j.connectTimeout > 0)
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(j.connectTimeout));
        if (j.readTimeout > 0) {
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(j.readTimeout));
        }
        // A server sending a byte now and then keeps the read time-out
        // happy for ever: the whole transfer has its own deadline.
        if (j.totalTimeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(j.totalTimeout));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        for (const auto& line : j.headers) {
            // A line break inside a header would smuggle in further headers.
            if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
                logMessage(LogLevel::Warn, kTag, "dropped a header line holding a line break");
                continue;
            }
            transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
        }
        // No "100-continue" round trip before bodies.
        transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

        const bool hasBody =
            j.type != HttpRequest::Type::GET && (j.type != HttpRequest::Type::DELETE || !j.body.empty());
        if (hasBody) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, j.body.empty() ? "" : j.body.data());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        if (j.type == HttpRequest::Type::PUT || j.type == HttpRequest::Type::DELETE)
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, methodName(j.type));

        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            transfer->result.error = "cannot start transfer";
            complete(*transfer);
            return;
        }
        transfers_.emplace(easy, std::move(transfer));
    }

    void finish(CURL* easy, CURLcode code) {
        const auto it = transfers_.find(easy);
        if (it == transfers_.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(multi_, easy);
        Result& result = transfer->result;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            result.status = static_cast<int>(status);
            result.succeeded = status >= 200 && status <= 299;
        } else {
            // A transfer broken after the status line is still a failure: a
            // cut-off body must not pass for a good reply.
            result.status = -1;
            result.error = transfer->tooLarge         ? "response too large"
                           : transfer->errorBuffer[0] ? transfer->errorBuffer
                                                      : curl_easy_strerror(code);
        }
        complete(*transfer);
    }

    void complete(Transfer& transfer) {
        const Job& job = transfer.job;
        if (transfer.result.status < 0)
            logMessage(LogLevel::Info, kTag, "%s %s failed: %s", methodName(job.type),
                       urlForLog(job.url).c_str(), transfer.result.error.c_str());
        else
            logMessage(LogLevel::Debug, kTag, "%s %s -> %d", methodName(job.type), urlForLog(job.url).c_str(),
                       transfer.result.status);
        auto result = std::make_shared<Result>(std::move(transfer.result));
        runOnEngineThread([inFlight = inFlight_, id = job.id, result] {
            if (auto state = inFlight.lock()) state->complete(id, std::move(*result));
        });
    }

    std::weak_ptr<InFlight> inFlight_;
    CURLM* multi_;
    std::mutex mutex_;
    std::condition_variable condition_;
    std::deque<Job> pending_;
    bool stopping_ = false;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;  // the worker's own
    std::thread thread_;
};

namespace {

// Deliberately never destroyed at exit: the worker must not run while the
// process tears down.
HttpClient* instance = nullptr;

}  // namespace

HttpClient* HttpClient::getInstance() {
    assertEngineThread("HttpClient::getInstance");
    if (!instance) instance = new HttpClient();
    return instance;
}

void HttpClient::destroyInstance() {
    assertEngineThread("HttpClient::destroyInstance");
    delete std::exchange(instance, nullptr);
}

HttpClient::HttpClient() : inFlight_(std::make_shared<InFlight>()) {
    initCurlOnce();
    inFlight_->client = this;
    worker_ = std::make_unique<Worker>(inFlight_);
}

// The worker stops first; the responses still in flight go without their callbacks.
HttpClient::~HttpClient() {
    worker_.reset();
}

void HttpClient::InFlight::complete(uint64_t id, Result result) {
    const auto it = responses.find(id);
    if (it == responses.end()) return;
    // Out of the table first: the callback may send again.
    RefPtr<HttpResponse> response = std::move(it->second);
    responses.erase(it);
    response->setResponseCode(result.status);
    response->setSucceed(result.succeeded);
    response->setResponseData(std::move(result.body));
    response->setResponseHeaders(std::move(result.headers));
    response->setErrorBuffer(std::move(result.error));
    HttpRequest* request = response->getHttpRequest();
    if (request && request->getCallback()) request->getCallback()(client, response.get());
}

void HttpClient::send(HttpRequest* request) {
    assertEngineThread("HttpClient::send");
    if (!request) return;
    Job job;
    job.id = inFlight_->nextId++;
    auto* response = new HttpResponse(request);
    inFlight_->responses.emplace(job.id, response);
    RefCounting::release(response);  // the table holds it
    job.url = request->getUrl();
    job.type = request->getRequestType();
    job.headers = request->getHeaders();
    job.body = request->getRequestData();
    job.connectTimeout = connectTimeout_;
    job.readTimeout = readTimeout_;
    job.totalTimeout = totalTimeout_;
    job.authorityFile = authorityFile_;
    worker_->enqueue(std::move(job));
}

void HttpClient::setTimeoutForConnect(int seconds) {
    connectTimeout_ = seconds;
}
int HttpClient::getTimeoutForConnect() const {
    return connectTimeout_;
}
void HttpClient::setTimeoutForRead(int seconds) {
    readTimeout_ = seconds;
}
int HttpClient::getTimeoutForRead() const {
    return readTimeout_;
}
void HttpClient::setTimeoutForTotal(int seconds) {
    totalTimeout_ = seconds;
}
int HttpClient::getTimeoutForTotal() const {
    return totalTimeout_;
}
void HttpClient::setCertificateAuthorityFile(const std::string& path) {
    authorityFile_ = path;
}

}  // namespace eng
