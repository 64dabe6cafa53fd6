#pragma once

// A counted COM reference: holds one reference and releases it when destroyed.

#include <windows.h>

#include <unknwn.h>

#include <utility>

namespace kanvelion::win {

template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference of its own (AddRef).
    explicit ComPtr(Interface* pointer) : pointer_(pointer) {
        if (pointer_) pointer_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.pointer_) {}
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~ComPtr() { reset(); }

    // Adopts a reference the caller already owns (no AddRef).
    static ComPtr adopt(Interface* pointer) {
        ComPtr result;
        result.pointer_ = pointer;
        return result;
    }

    void reset() {
        if (pointer_) std::exchange(pointer_, nullptr)->Release();
    }
    // Hands the reference to the caller, who must release it.
    Interface* detach() { return std::exchange(pointer_, nullptr); }

    // For out-parameters: releases what is held and gives the slot to fill.
    Interface** put() {
        reset();
        return &pointer_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // QueryInterface for another interface; empty when the object does not answer it.
    template <class Other>
    ComPtr<Other> query(const IID& iid) const {
        ComPtr<Other> result;
        if (pointer_) pointer_->QueryInterface(iid, result.putVoid());
        return result;
    }

private:
    Interface* pointer_ = nullptr;
};

}  // namespace kanvelion::win
