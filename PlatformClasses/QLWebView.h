#pragma once
// The platform web view over a rectangle of the game's screen, reached
// through the Java helper object of kQLWebViewJNIPakageName. Rectangles are in
// design points and become frame pixels here.
#include <jni.h>

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

inline constexpr const char* kQLWebViewJNIPakageName = "org/ostrel/utilities/QLWebView";

class QLWebView : public eng::Ref {
  public:
    static QLWebView* create();
    QLWebView() = default;
    ~QLWebView() override;
    bool init() { return true; }

    void showWebView(const std::string& url, float x, float y, float width, float height);
    void updateURL(const std::string& url);
    void removeWebView();

    // Frame-pixel rectangle (x, y, width, height) of a design-point rectangle.
    static eng::Rect frameRectFor(float x, float y, float width, float height);

  private:
    // A new global reference to the helper object, or null (the caller deletes it).
    static jobject helper();
};
