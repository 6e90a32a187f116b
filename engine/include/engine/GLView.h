#pragma once
// The view: frame size in pixels and the design resolution with its policy.
// Setting the design resolution works out the scale from design points to
// pixels, the viewport, the design size after the policy and the visible
// rectangle, and hands the latter two to the director.
#include "engine/Geometry.h"

namespace eng {

enum class ResolutionPolicy {
    ExactFit,     // both axes stretched to the frame
    NoBorder,     // uniform, covers the frame, the excess is cut off
    ShowAll,      // uniform, all of the design is shown, bars fill the rest
    FixedHeight,  // design height kept, design width follows the frame
    FixedWidth,   // design width kept, design height follows the frame
};

class GLView {
  public:
    static GLView* sharedGLView();
    static bool hasSharedGLView();
    static void purgeSharedGLView();

    // Re-applies the design resolution when one is set.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (what the director reports as window size).
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // In pixels, origin at the frame's bottom-left corner.
    const Rect& getViewPortRect() const { return viewPort_; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;

    // View points are pixels with y down from the top of the frame.
    Point convertViewToDesign(const Point& viewPoint) const;
    Point convertDesignToView(const Point& designPoint) const;

    // The content scale factor is kept by the director.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const;

  private:
    GLView() = default;
    void apply();

    Size frameSize_{480, 320};
    Size requestedDesign_;
    Size designSize_{480, 320};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    bool designSet_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewPort_{0, 0, 480, 320};
};

}  // namespace eng
