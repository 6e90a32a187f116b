/*
 * Shows, redirects and removes a web page laid over the game through a Java helper object, or
 * hands the address to the host when there is no Java VM. Each operation fetches the helper anew
 * as a global reference and deletes it after the call, so no Java reference is kept between calls.
 */
#include "PlatformClasses/QLWebView.h"

#include "PlatformClasses/DesktopActivity.h"
#include "PlatformClasses/JavaCall.h"
#include "engine/GLView.h"

namespace {

// Without a Java VM (the desktop host) the page opens through the host; true then.
bool openOnDesktop(const std::string& url) {
    if (eng::JniHelper::getJavaVM()) return false;
    if (const auto& open = kv2::natives::desktopActivity().openUrl) open(url);
    return true;
}

}  // namespace

QLWebView* QLWebView::create() {
    return eng::createObject<QLWebView>();
}

QLWebView::~QLWebView() {
    removeWebView();
}

jobject QLWebView::helper() {
    return JavaCall::callStaticObjectGlobal(kQLWebViewJNIPakageName, "getQLWebView", "()Ljava/lang/Object;");
}

eng::Rect QLWebView::frameRectFor(float x, float y, float width, float height) {
    const eng::GLView* view = eng::GLView::sharedGLView();
    const eng::Size design = view->getDesignResolutionSize();
    const eng::Size frame = view->getFrameSize();
    // Guards the divisions below; an unset view gives an empty rectangle.
    if (design.height <= 0 || view->getScaleX() <= 0 || view->getScaleY() <= 0) return {};
    // Dividing by t = design height / frame height, done as a multiplication so
    // that whole pixel sizes do not truncate one short.
    const double perPoint = static_cast<double>(frame.height) / design.height;
    // The margin on each side, in design points, where the frame is larger than the scaled design.
    // With a 480x320 design in a 1136x640 frame at scale 2 it is (568 - 480) / 2 = 44 across and 0
    // down, so x = 10 becomes (10 + 44) * 2 = 108 pixels.
    const double offsetX = (frame.width / view->getScaleX() - design.width) / 2.0;
    const double offsetY = (frame.height / view->getScaleY() - design.height) / 2.0;
    auto pixels = [perPoint](double points) {
        return static_cast<float>(static_cast<int>(points * perPoint));
    };
    return {pixels(x + offsetX), pixels(y + offsetY), pixels(width), pixels(height)};
}

void QLWebView::showWebView(const std::string& url, float x, float y, float width, float height) {
    // Returns before updateURL, which would open the page on the desktop a second time.
    if (openOnDesktop(url)) return;
    const eng::Rect r = frameRectFor(x, y, width, height);
    if (jobject view = helper()) {
        JavaCall::callVoid(view, kQLWebViewJNIPakageName, "displayWebView", "(IIII)V",
                           static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                           static_cast<int>(r.size.width), static_cast<int>(r.size.height));
        eng::JniHelper::getEnv()->DeleteGlobalRef(view);
    }
    updateURL(url);
}

void QLWebView::updateURL(const std::string& url) {
    if (openOnDesktop(url)) return;
    if (jobject view = helper()) {
        JavaCall::callVoid(view, kQLWebViewJNIPakageName, "updateURL", "(Ljava/lang/String;)V", url);
        eng::JniHelper::getEnv()->DeleteGlobalRef(view);
    }
}

void QLWebView::removeWebView() {
    if (jobject view = helper()) {
        JavaCall::callVoid(view, kQLWebViewJNIPakageName, "removeWebView", "()V");
        eng::JniHelper::getEnv()->DeleteGlobalRef(view);
    }
}
