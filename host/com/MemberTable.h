#pragma once

// The member table of one adapter class: names, DISPIDs and parameter names for
// GetIDsOfNames, and the handler that each Invoke runs.

#include <initializer_list>
#include <vector>

#include "host/com/DispatchAdapter.h"

namespace kanvelion::com {

template <class Self>
class MemberTable {
public:
    using Handler = void (Self::*)(DispatchCall&);
    struct Entry {
        MemberInfo info;
        Handler handler;
    };

    MemberTable(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            infos_.push_back(entry.info);
            handlers_.push_back(entry.handler);
        }
    }

    const std::vector<MemberInfo>& infos() const { return infos_; }
    void invoke(Self& self, size_t index, DispatchCall& call) const {
        (self.*handlers_[index])(call);
    }

private:
    std::vector<MemberInfo> infos_;
    std::vector<Handler> handlers_;
};

// An adapter whose members come from `Self::table()`, a static MemberTable<Self>.
template <class Self>
class TableAdapter : public DispatchAdapter {
protected:
    const std::vector<MemberInfo>& members() const override { return Self::table().infos(); }
    void invokeMember(size_t index, DispatchCall& call) override {
        Self::table().invoke(static_cast<Self&>(*this), index, call);
    }
};

}  // namespace kanvelion::com
