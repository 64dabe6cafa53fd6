#include "host/com/VariantEnumerator.h"

#include <memory>

#include "host/com/UnknownObject.h"

namespace kanvelion::com {

namespace {

class VariantEnumerator final : public UnknownObject<IEnumVARIANT> {
public:
    using Items = std::vector<win::ComPtr<IDispatch>>;
    VariantEnumerator(std::shared_ptr<const Items> items, size_t next)
        : UnknownObject(IID_IEnumVARIANT), items_(std::move(items)), next_(next) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* items, ULONG* fetched) override {
        if (!items || (wanted > 1 && !fetched)) return E_POINTER;
        ULONG given = 0;
        for (; given < wanted && next_ < items_->size(); ++given, ++next_) {
            VariantInit(&items[given]);
            items[given].vt = VT_DISPATCH;
            items[given].pdispVal = win::ComPtr<IDispatch>((*items_)[next_]).detach();
        }
        if (fetched) *fetched = given;
        return given == wanted ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const size_t left = items_->size() - next_;
        next_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override {
        if (!copy) return E_POINTER;
        *copy = new VariantEnumerator(items_, next_);
        return S_OK;
    }

private:
    std::shared_ptr<const Items> items_;
    size_t next_;
};

}  // namespace

win::ComPtr<IEnumVARIANT> makeVariantEnumerator(std::vector<win::ComPtr<IDispatch>> items) {
    return win::ComPtr<IEnumVARIANT>::adopt(new VariantEnumerator(
        std::make_shared<const VariantEnumerator::Items>(std::move(items)), 0));
}

}  // namespace kanvelion::com
