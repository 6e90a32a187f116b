#pragma once
// Sends everything the process writes to standard output and standard error
// into a file until stop(), which gives it back; the log lines of the engine
// and of libraries alike.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

class OutputCapture {
  public:
    OutputCapture() {
        char pattern[] = "/tmp/kv2-log-XXXXXX";
        const int fd = ::mkstemp(pattern);
        path_ = pattern;
        std::fflush(stdout);
        std::fflush(stderr);
        savedOut_ = ::dup(STDOUT_FILENO);
        savedErr_ = ::dup(STDERR_FILENO);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~OutputCapture() {
        stop();
        ::unlink(path_.c_str());
    }
    std::string stop() {
        if (savedOut_ >= 0) {
            std::fflush(stdout);
            std::fflush(stderr);
            ::dup2(savedOut_, STDOUT_FILENO);
            ::dup2(savedErr_, STDERR_FILENO);
            ::close(savedOut_);
            ::close(savedErr_);
            savedOut_ = savedErr_ = -1;
        }
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    std::string path_;
    int savedOut_ = -1;
    int savedErr_ = -1;
};

}  // namespace testsupport
