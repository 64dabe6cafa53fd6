#pragma once

// The base of every host-object wrapper: holds the object's IDispatch and calls its
// members late-bound, looking names up once per wrapper class (Self) and keeping them.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "win/ComPtr.h"
#include "win/Dispatcher.h"

namespace kanvelion::win {

template <class Self>
class DispatchObject {
public:
    explicit DispatchObject(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    IDispatch* object() const { return object_.get(); }

protected:
    DISPID memberId(std::wstring_view member) const { return names().id(object(), member); }
    // A member and its named parameters' identifiers, in the order given.
    const std::vector<DISPID>& memberIds(std::initializer_list<std::wstring_view> names) const {
        return DispatchObject::names().ids(object(), names);
    }

    Variant getNamed(std::wstring_view member, Arguments arguments = {}) const {
        return getProperty(object(), memberId(member), arguments);
    }
    void putNamed(std::wstring_view member, Variant value) const {
        putProperty(object(), memberId(member), std::move(value));
    }
    void callNamed(std::wstring_view member) const { callMethod(object(), memberId(member)); }

private:
    static MemberNames& names() {
        static MemberNames known;
        return known;
    }

    ComPtr<IDispatch> object_;
};

}  // namespace kanvelion::win
