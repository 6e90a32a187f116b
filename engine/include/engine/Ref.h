#pragma once
// Intrusive reference counting. An object starts with one reference owned by
// its creator; autorelease() hands that reference to the pool, which drops it
// after the current frame. Counting is the engine thread's alone (debug builds
// check it; see EngineThread.h). Counts change only through RefPtr and the
// engine's own retaining containers and nodes (RefCounting): retain() and
// release() are private, so holding by hand fails to compile.
#include <cstdint>
#include <utility>

namespace eng {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

  private:
    friend struct RefCounting;

    void retain();
    void release();

    unsigned int referenceCount_ = 1;
};

// The count by hand, for the engine's retaining containers, nodes and caches
// and for RefPtr (and the tests of them). Game code never names it: it holds
// through RefPtr, and scripts/check-ownership refuses RefCounting outside the
// engine and the tests.
struct RefCounting {
    static void retain(Ref* object) { object->retain(); }
    static void release(Ref* object) { object->release(); }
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
        if (ptr_) RefCounting::retain(ptr_);
    }
    RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
    RefPtr(RefPtr&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)) {}
    ~RefPtr() {
        if (ptr_) RefCounting::release(ptr_);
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
