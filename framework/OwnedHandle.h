#pragma once
// Win32 handles that close themselves. One holder serves every kind; a traits
// type says which value means "none" and how the kind is closed.
#include <windows.h>

namespace fw {

template <typename Traits>
class OwnedHandle {
public:
    using Handle = typename Traits::Handle;

    OwnedHandle() = default;
    explicit OwnedHandle(Handle handle) : handle_(Kept(handle)) {}
    ~OwnedHandle() { reset(); }
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.release()) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::kNone; }
    // For a call that fills in a handle; whatever was held is closed first.
    Handle* out() {
        reset();
        return &handle_;
    }
    Handle release() {
        const Handle handle = handle_;
        handle_ = Traits::kNone;
        return handle;
    }
    void reset(Handle handle = Traits::kNone) {
        if (handle_ != Traits::kNone) Traits::Close(handle_);
        handle_ = Kept(handle);
    }

private:
    static Handle Kept(Handle handle) { return Traits::IsValid(handle) ? handle : Traits::kNone; }
    Handle handle_ = Traits::kNone;
};

// A kernel object (event, mutex, file, process). INVALID_HANDLE_VALUE, which
// CreateFile answers on failure, is held as none.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static constexpr HANDLE kNone = nullptr;
    static bool IsValid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { CloseHandle(handle); }
};
using UniqueHandle = OwnedHandle<KernelHandleTraits>;

struct RegistryKeyTraits {
    using Handle = HKEY;
    static constexpr HKEY kNone = nullptr;
    static bool IsValid(HKEY key) { return key != nullptr; }
    static void Close(HKEY key) { RegCloseKey(key); }
};
using RegistryKey = OwnedHandle<RegistryKeyTraits>;

}  // namespace fw
