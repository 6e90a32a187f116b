#pragma once
// Intrusive reference counting. An object starts with one reference owned by
// its creator; autorelease() hands that reference to the pool, which drops it
// after the current frame. Counting is the engine thread's alone (debug builds
// check it; see EngineThread.h).
#include <cstdint>
#include <utility>

namespace eng {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

  private:
    unsigned int referenceCount_ = 1;
};

// The engine's construction idiom: new, init(...), then autorelease; a failed
// init gives no object.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Owning handle for C++ code that keeps a Ref-counted object.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : ptr_(p) {
        if (ptr_) ptr_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
    RefPtr(RefPtr&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)) {}
    ~RefPtr() {
        if (ptr_) ptr_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(ptr_, o.ptr_);
        return *this;
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    void reset(T* p = nullptr) { *this = RefPtr(p); }
    // Takes over the one reference a fresh `new T()` starts with, adding none.
    static RefPtr adopt(T* p) {
        RefPtr held;
        held.ptr_ = p;
        return held;
    }

  private:
    T* ptr_ = nullptr;
};

}  // namespace eng
