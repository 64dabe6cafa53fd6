// Range, Borders and Border of the stand-in worksheet, with the host's DISPIDs: the
// add-in calls most of these by number, without GetIDsOfNames, but for Find's named
// arguments and the members it calls by name.

#include "host/com/HostAdapters.h"
#include "host/com/HostIds.h"
#include "host/com/MemberTable.h"

namespace kanvelion::com {

namespace {

namespace dispid = ids::range;

// Parameter positions of Find.
namespace find_parameter {
inline constexpr size_t what = 0, after = 1, lookIn = 2, lookAt = 3, searchOrder = 4,
                        searchDirection = 5, matchCase = 6, matchByte = 7, searchFormat = 8;
}

// Known differences from the host, all in what it accepts: optional parameters that the
// stand-in has no counterpart for (Value's RangeValueDataType, Address's five, Select's
// Replace) are surplus arguments here, and Offset's and Resize's two, optional in the host,
// are needed.
class RangeAdapter : public TableAdapter<RangeAdapter> {
public:
    explicit RangeAdapter(RangeRef range) : range_(std::move(range)) {}
    const RangeRef& range() const { return range_; }

    static const MemberTable<RangeAdapter>& table() {
        static const MemberTable<RangeAdapter> members{
            {{L"_Default", dispid::defaultMember, Access::Get, {L"RowIndex", L"ColumnIndex"}},
             &RangeAdapter::item},
            {{L"Value", dispid::value, Access::Get, {}}, &RangeAdapter::getValue},
            {{L"Value", dispid::value, Access::Put, {}}, &RangeAdapter::putValue},
            {{L"HasFormula", dispid::hasFormula, Access::Get, {}}, &RangeAdapter::hasFormula},
            {{L"Worksheet", dispid::worksheet, Access::Get, {}}, &RangeAdapter::worksheet},
            {{L"EntireRow", dispid::entireRow, Access::Get, {}}, &RangeAdapter::entireRow},
            {{L"EntireColumn", dispid::entireColumn, Access::Get, {}}, &RangeAdapter::entireColumn},
            {{L"Delete", dispid::deleteCells, Access::Method, {L"Shift"}},
             &RangeAdapter::deleteCells},
            {{L"Count", dispid::count, Access::Get, {}}, &RangeAdapter::count},
            {{L"Select", dispid::select, Access::Method, {}}, &RangeAdapter::select},
            {{L"Address", dispid::address, Access::Get, {}}, &RangeAdapter::address},
            {{L"Column", dispid::column, Access::Get, {}}, &RangeAdapter::column},
            {{L"Columns", dispid::columns, Access::Get, {}}, &RangeAdapter::columns},
            {{L"Offset", dispid::offset, Access::Get, {L"RowOffset", L"ColumnOffset"}},
             &RangeAdapter::offset},
            {{L"Resize", dispid::resize, Access::Get, {L"RowSize", L"ColumnSize"}},
             &RangeAdapter::resize},
            {{L"Row", dispid::row, Access::Get, {}}, &RangeAdapter::row},
            {{L"Rows", dispid::rows, Access::Get, {}}, &RangeAdapter::rows},
            {{L"Activate", dispid::activate, Access::Method, {}}, &RangeAdapter::activate},
            {{L"Find",
              dispid::find,
              Access::Method,
              {L"What", L"After", L"LookIn", L"LookAt", L"SearchOrder", L"SearchDirection",
               L"MatchCase", L"MatchByte", L"SearchFormat"}},
             &RangeAdapter::find},
            {{L"Borders", dispid::borders, Access::Get, {}}, &RangeAdapter::borders},
            {{L"NumberFormatLocal", dispid::numberFormatLocal, Access::Put, {}},
             &RangeAdapter::putNumberFormatLocal},
            {{L"Insert", dispid::insert, Access::Method, {L"Shift", L"CopyOrigin"}},
             &RangeAdapter::insert},
            {{L"Copy", dispid::copy, Access::Method, {L"Destination"}}, &RangeAdapter::copy},
            {{L"Formula", dispid::formula, Access::Get, {}}, &RangeAdapter::formula},
            {{L"Formula", dispid::formula, Access::Put, {}}, &RangeAdapter::putFormula},
            {{L"NumberFormat", dispid::numberFormat, Access::Get, {}}, &RangeAdapter::numberFormat},
            {{L"NumberFormat", dispid::numberFormat, Access::Put, {}},
             &RangeAdapter::putNumberFormat},
        };
        return members;
    }

private:
    const char* className() const override { return "Range"; }

    // The host's Range interface itself is dual; the add-in only calls it through
    // IDispatch, so this object's IDispatch stands for it.
    void* otherInterface(REFIID iid) override {
        if (iid != ids::iidRange) return nullptr;
        AddRef();
        return static_cast<IDispatch*>(this);
    }

    void item(DispatchCall& call) {
        if (call.given(1))
            call.returnObject(
                rangeAdapter(range_->item(call.int32Argument(0), call.int32Argument(1))));
        else
            call.returnObject(rangeAdapter(range_->item(call.int32Argument(0))));
    }
    // One cell's Value is its value, a block's an array: one stand-in call gives either.
    void getValue(DispatchCall& call) { call.returnBlock(range_->values()); }
    // A text is one put of typed input; any other value or an array is a block's put.
    void putValue(DispatchCall& call) {
        if (call.putIsText())
            range_->putValue(call.textPut());
        else
            range_->putValues(call.blockPut());
    }
    void hasFormula(DispatchCall& call) { call.returnBoolean(range_->hasFormula()); }
    void worksheet(DispatchCall& call) { call.returnObject(worksheetAdapter(range_->worksheet())); }
    void entireRow(DispatchCall& call) { call.returnObject(rangeAdapter(range_->entireRow())); }
    void entireColumn(DispatchCall& call) {
        call.returnObject(rangeAdapter(range_->entireColumn()));
    }
    void deleteCells(DispatchCall& call) {
        call.refuse({0});
        range_->deleteCells();
    }
    void count(DispatchCall& call) { call.returnInt32(range_->count()); }
    void select(DispatchCall&) { range_->select(); }
    void address(DispatchCall& call) { call.returnText(range_->address()); }
    void column(DispatchCall& call) { call.returnInt32(range_->column()); }
    void columns(DispatchCall& call) { call.returnObject(rangeAdapter(range_->columns())); }
    void offset(DispatchCall& call) {
        call.returnObject(
            rangeAdapter(range_->offset(call.int32Argument(0), call.int32Argument(1))));
    }
    void resize(DispatchCall& call) {
        call.returnObject(
            rangeAdapter(range_->resize(call.int32Argument(0), call.int32Argument(1))));
    }
    void row(DispatchCall& call) { call.returnInt32(range_->row()); }
    void rows(DispatchCall& call) { call.returnObject(rangeAdapter(range_->rows())); }
    void activate(DispatchCall&) { range_->activate(); }
    // The stand-in has two Finds: one with LookAt, one with LookIn and SearchOrder.
    void find(DispatchCall& call) {
        namespace parameter = find_parameter;
        call.refuse({parameter::matchCase, parameter::matchByte, parameter::searchFormat});
        const CellValue sought = call.valueArgument(parameter::what);
        const RangeRef after = rangeArgument(call, parameter::after);
        const int32_t direction = call.int32Argument(parameter::searchDirection);
        if (call.given(parameter::lookIn) || call.given(parameter::searchOrder)) {
            call.refuse({parameter::lookAt});
            call.returnObject(rangeAdapter(
                range_->findIn(sought, after, call.int32Argument(parameter::lookIn),
                               call.int32Argument(parameter::searchOrder), direction)));
            return;
        }
        call.refuse({parameter::lookIn, parameter::searchOrder});
        const int32_t lookAt = call.int32Argument(parameter::lookAt);
        call.returnObject(rangeAdapter(range_->find(sought, after, direction, lookAt)));
    }
    void borders(DispatchCall& call) { call.returnObject(bordersAdapter(range_->borders())); }
    void putNumberFormatLocal(DispatchCall& call) { range_->putNumberFormatLocal(call.textPut()); }
    void insert(DispatchCall& call) {
        call.refuse({0, 1});
        range_->insert();
    }
    // Copy without a destination goes to the clipboard, which the stand-in has not.
    void copy(DispatchCall& call) { range_->copyTo(rangeArgument(call, 0)); }
    void formula(DispatchCall& call) { call.returnBlock(range_->formulas()); }
    void putFormula(DispatchCall& call) { range_->putFormulas(call.blockPut()); }
    // A text, or Null when the cells have several formats.
    void numberFormat(DispatchCall& call) {
        const std::optional<std::u16string> format = range_->numberFormat();
        if (format)
            call.returnText(*format);
        else
            call.returnNull();
    }
    void putNumberFormat(DispatchCall& call) { range_->putNumberFormat(call.textPut()); }

    RangeRef range_;
};

class BordersAdapter : public TableAdapter<BordersAdapter> {
public:
    explicit BordersAdapter(BordersRef borders) : borders_(std::move(borders)) {}

    static const MemberTable<BordersAdapter>& table() {
        static const MemberTable<BordersAdapter> members{
            {{L"_Default", dispid::defaultMember, Access::Get, {L"Index"}}, &BordersAdapter::item},
        };
        return members;
    }

private:
    const char* className() const override { return "Borders"; }
    void item(DispatchCall& call) {
        call.returnObject(borderAdapter(borders_->item(call.int32Argument(0))));
    }

    BordersRef borders_;
};

class BorderAdapter : public TableAdapter<BorderAdapter> {
public:
    explicit BorderAdapter(BorderRef border) : border_(std::move(border)) {}

    static const MemberTable<BorderAdapter>& table() {
        static const MemberTable<BorderAdapter> members{
            {{L"LineStyle", dispid::lineStyle, Access::Put, {}}, &BorderAdapter::putLineStyle},
        };
        return members;
    }

private:
    const char* className() const override { return "Border"; }
    void putLineStyle(DispatchCall& call) { border_->putLineStyle(call.int32Put()); }

    BorderRef border_;
};

}  // namespace

ComPtr<IDispatch> rangeAdapter(RangeRef range) {
    return range ? makeAdapter<RangeAdapter>(std::move(range)) : nullptr;
}

RangeRef rangeArgument(const DispatchCall& call, std::size_t position) {
    const RangeAdapter* adapter = call.adapterArgument<RangeAdapter>(position);
    return adapter ? adapter->range() : nullptr;
}

ComPtr<IDispatch> bordersAdapter(BordersRef borders) {
    return borders ? makeAdapter<BordersAdapter>(std::move(borders)) : nullptr;
}

ComPtr<IDispatch> borderAdapter(BorderRef border) {
    return border ? makeAdapter<BorderAdapter>(std::move(border)) : nullptr;
}

}  // namespace kanvelion::com
