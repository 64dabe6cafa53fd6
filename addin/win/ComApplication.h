#pragma once

// The host application, its worksheets and the add-in instance over IDispatch; their
// members are looked up by name.

#include "addin/win/ComPtr.h"
#include "tools/HostOperations.h"

#include <oaidl.h>

namespace kanvelion::win {

class ComApplication : public Application {
public:
    explicit ComApplication(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    WorksheetRef activeSheet() override;
    RangeRef activeCell() override;
    RangeRef selection() override;
    void putCursor(int32_t cursor) override;
    void putScreenUpdating(bool on) override;
    CommandBarsRef commandBars() override;

private:
    ComPtr<IDispatch> object_;
};

class ComWorksheet : public Worksheet {
public:
    explicit ComWorksheet(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    RangeRef cells() override;
    RangeRef rows() override;
    RangeRef columns() override;

private:
    ComPtr<IDispatch> object_;
};

class ComAddInInstance : public AddInInstance {
public:
    explicit ComAddInInstance(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    std::u16string progId() override;

private:
    ComPtr<IDispatch> object_;
};

}  // namespace kanvelion::win
