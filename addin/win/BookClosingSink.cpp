#include "addin/win/BookClosingSink.h"

#include "addin/win/ComWorkbooks.h"
#include "addin/win/SinkSubscription.h"

namespace kanvelion::win {

std::unique_ptr<Subscription> BookClosingSink::subscribe(
    IDispatch* application, std::function<void(const WorkbookRef&)> handler) {
    return SinkSubscription<BookClosingSink>::advise(
        application, ComPtr<BookClosingSink>::adopt(new BookClosingSink(std::move(handler))));
}

HRESULT BookClosingSink::onEvent(DISPID member, DISPPARAMS* parameters) {
    if (member != dispid::workbookBeforeClose || !connected_) return S_OK;
    // Arguments come last first: Cancel, then Wb.
    if (!parameters || parameters->cArgs != 2) return DISP_E_BADPARAMCOUNT;
    const VARIANT& book = parameters->rgvarg[1];
    IDispatch* closing = book.vt == VT_DISPATCH                ? book.pdispVal
                         : book.vt == (VT_DISPATCH | VT_BYREF) ? *book.ppdispVal
                                                               : nullptr;
    if (!closing) return DISP_E_TYPEMISMATCH;
    handler_(workbookOf(ComPtr<IDispatch>(closing)));
    return S_OK;
}

}  // namespace kanvelion::win
