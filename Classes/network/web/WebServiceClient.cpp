/*
 * Wires the web service parts to one shared context and hands the session two callbacks into this
 * client, so a session that fails also resets the configuration, lists, friends and messages.
 */
#include "network/web/WebServiceClient.h"

#include "PlatformClasses/AccountInterface.h"

WebServiceClient::WebServiceClient()
    : session_(
          context_, [this] { requestWebSession(0); }, [this] { invalidateCorvantaSession(); }),
      config_(context_),
      lists_(context_),
      friends_(context_),
      messages_(context_) {
    AccountInterface::setWebSessionLink(this);
    invalidateCorvantaSession();
    loadRecentlyPlayedList();
    loadFriendCacheList();
}

WebServiceClient::~WebServiceClient() {
    // Another client may have registered since; its link must stay.
    if (AccountInterface::getWebSessionLink() == this) AccountInterface::setWebSessionLink(nullptr);
}

void WebServiceClient::requestWebSession(float) {
    session_.requestWebSession();
}

void WebServiceClient::invalidateCorvantaSession() {
    session_.reset();
    config_.reset();
    lists_.reset();
    friends_.reset();
    messages_.reset();
    context_.clearUpdateAlert();
    context_.setUnreadMessageCount(0);
}
