#pragma once

// The parts every COM object of ours shares: QueryInterface answered from a list of the
// interfaces the object gives, its reference count, and its share of the module's count
// of live objects and locks, which decides whether the module may unload. Every entry runs
// through comEntry.

#include <windows.h>

#include <unknwn.h>

#include <atomic>
#include <span>

#include "win/ComFailure.h"

namespace kanvelion::win {

// The live objects and IClassFactory::LockServer locks of this module.
class ModuleCount {
public:
    static void lock() { ++locks_; }
    static void unlock() { --locks_; }
    // DllCanUnloadNow: nothing is live and nothing locked.
    static bool none() { return locks_ == 0; }
    // IClassFactory::LockServer: an unlock without a lock of its own is ignored, so that a
    // caller's surplus unlock cannot count a live object away.
    static void lockServer(bool lock);

private:
    static inline std::atomic<long> locks_ = 0;
    static inline std::atomic<long> serverLocks_ = 0;  // LockServer's share of locks_
};

// One interface an object gives: its IID and the object's pointer of that interface.
struct GivenInterface {
    const IID& iid;
    IUnknown* pointer;
};

// QueryInterface from a list: the pointer given for `iid`, with a reference added.
HRESULT queryFrom(std::span<const GivenInterface> interfaces, REFIID iid, void** object) noexcept;

// IUnknown of the object Self, built on Base (one COM interface, or a class that gives
// several): QueryInterface from Self::interfaces(), an array of GivenInterface; the object
// counts as live, keeping the module loaded, from its creation to its last Release, which
// deletes it.
template <class Self, class Base>
class ComObject : public Base {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return comEntry([&] {
            const auto given = static_cast<Self*>(this)->interfaces();
            return queryFrom(given, iid, object);
        });
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete static_cast<Self*>(this);
        return left;
    }

protected:
    using Base::Base;
    ~ComObject() = default;

private:
    // Not copied, as the object's identity is its address.
    struct Live {
        Live() { ModuleCount::lock(); }
        Live(const Live&) = delete;
        Live& operator=(const Live&) = delete;
        ~Live() { ModuleCount::unlock(); }
    } live_;
    std::atomic<ULONG> references_ = 1;
};

}  // namespace kanvelion::win
