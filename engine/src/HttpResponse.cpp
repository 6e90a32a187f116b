#include "engine/HttpResponse.h"

#include "engine/HttpRequest.h"

namespace eng {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

}  // namespace eng
