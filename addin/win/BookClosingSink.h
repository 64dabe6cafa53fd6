#pragma once

// The receiver of Excel's application events (AppEvents), of which it takes only
// WorkbookBeforeClose to one handler, advised through the Application's connection point for
// as long as its subscription lives.

#include <oaidl.h>

#include <functional>
#include <memory>

#include "addin/win/ComIds.h"
#include "tools/HostOperations.h"
#include "win/EventSink.h"

namespace kanvelion::win {

class BookClosingSink final : public EventSink<BookClosingSink> {
public:
    static constexpr const IID& events = diidAppEvents;

    // Advises a new sink on the application; the subscription's destructor unadvises it.
    static std::unique_ptr<Subscription> subscribe(IDispatch* application,
                                                   std::function<void(const WorkbookRef&)> handler);

    // WorkbookBeforeClose(Wb, Cancel) hands the workbook to the handler and leaves Cancel
    // alone; every other application event is answered and ignored.
    HRESULT onEvent(DISPID member, DISPPARAMS* parameters);

    // From now on events do nothing; the handler is kept, as it may be running.
    void disconnect() { connected_ = false; }

private:
    friend class ComObject<BookClosingSink, IDispatch>;
    explicit BookClosingSink(std::function<void(const WorkbookRef&)> handler)
        : handler_(std::move(handler)) {}
    ~BookClosingSink() = default;

    std::function<void(const WorkbookRef&)> handler_;
    bool connected_ = true;
};

}  // namespace kanvelion::win
