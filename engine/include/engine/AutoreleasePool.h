#pragma once
// Holds the references handed over by autorelease() and drops each exactly
// once when the director ends a frame (or a test calls clear()). Engine
// thread only.
#include <cstddef>
#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
  public:
    static AutoreleasePool* sharedPool();

    void addObject(Ref* object);
    // Releases every object added so far, and those that their destructors
    // hand over while it runs, so the pool is empty afterwards.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

}  // namespace eng
