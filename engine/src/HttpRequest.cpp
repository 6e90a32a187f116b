#include "engine/HttpRequest.h"

namespace eng {

HttpRequest* HttpRequest::create() {
    return createObject<HttpRequest>();
}

void HttpRequest::setRequestData(const char* data, size_t size) {
    if (data)
        data_.assign(data, data + size);
    else
        data_.clear();
}

}  // namespace eng
