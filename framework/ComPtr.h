#pragma once
// A COM interface pointer released on every path.
namespace fw {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller already holds.
    explicit ComPtr(T* owned) : p_(owned) {}
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For a call that fills in an interface; whatever was held is released first.
    T** out() {
        reset();
        return &p_;
    }
    void reset(T* owned = nullptr) {
        if (p_) p_->Release();
        p_ = owned;
    }

private:
    T* p_ = nullptr;
};

}  // namespace fw
