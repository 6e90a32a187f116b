#pragma once
// Asynchronous HTTP(S) client over libcurl. Requests are sent from the engine's
// thread, transferred on one worker thread (several at once) and completed on
// the engine's thread through its door (EngineThread.h); the worker sees plain
// data only, never the request or response objects. Certificates are checked;
// only http and https URLs are allowed; redirects are not followed. Header
// values and bodies are never logged. Every transfer ends by its total
// deadline, and a reply body over kMaxResponseSize is refused (at once when
// its declared length says so).
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

class HttpRequest;

class HttpClient {
  public:
    // Engine thread only, as is everything here.
    static HttpClient* getInstance();
    // Stops the worker; transfers in flight are abandoned and their callbacks
    // never run.
    static void destroyInstance();

    // Retains the request until its callback has run. The time-outs that apply
    // are those set before this call.
    void send(HttpRequest* request);

    // Seconds to wait for the connection (0: libcurl's default).
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    // Seconds without any data arriving before the transfer fails (0: no limit).
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    // Seconds from the start of a transfer to its end, whatever trickles in
    // meanwhile (0: no limit).
    void setTimeoutForTotal(int seconds);
    int getTimeoutForTotal() const;
    // The largest reply body taken.
    static constexpr size_t kMaxResponseSize = 4 * 1024 * 1024;
    // A PEM file of the authorities that server certificates are checked
    // against in place of the system's ("": the system's). Checks stay on.
    void setCertificateAuthorityFile(const std::string& path);
    const std::string& getCertificateAuthorityFile() const { return authorityFile_; }

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

  private:
    HttpClient();

    struct InFlight;
    class Worker;
    std::shared_ptr<InFlight> inFlight_;
    std::unique_ptr<Worker> worker_;
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    int totalTimeout_ = 90;
    std::string authorityFile_;
};

}  // namespace eng
