#include "engine/HttpResponse.h"

#include "engine/HttpRequest.h"

namespace eng {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) RefCounting::retain(request_);
}

HttpResponse::~HttpResponse() {
    if (request_) RefCounting::release(request_);
}

}  // namespace eng
