// Every Invoke of an adapter is exactly one call of the stand-in object, the one the
// add-in makes natively: the call lines through COM equal the native ones.

#include <cctype>
#include <functional>

#include "tests/com/ComHostFixture.h"
#include "win/CellVariant.h"

namespace kanvelion::com::testing {
namespace {

namespace dispid = ids::range;
constexpr DISPID defaultMember = DISPID_VALUE;

using Step = std::function<void(ComHost&)>;

struct CallCase {
    const char* name;
    Step native;
    Step viaCom;
};

ComPtr<IDispatch> member(IDispatch* object, const wchar_t* name,
                         std::vector<Variant> positional = {}) {
    return objectOf(get(object, idOf(object, name), std::move(positional)));
}
ComPtr<IDispatch> member(IDispatch* object, DISPID id, std::vector<Variant> positional = {}) {
    return objectOf(get(object, id, std::move(positional)));
}
ComPtr<IDispatch> selectionOf(ComHost& h) {
    return member(h.application.get(), L"Selection");
}
ComPtr<IDispatch> activeCellOf(ComHost& h) {
    return member(h.application.get(), L"ActiveCell");
}
ComPtr<IDispatch> commandBarsOf(ComHost& h) {
    return member(h.application.get(), L"CommandBars");
}
RangeRef nativeSelection(ComHost& h) {
    return h.host.application()->selection();
}
RangeRef nativeActiveCell(ComHost& h) {
    return h.host.application()->activeCell();
}

void putNamed(IDispatch* object, const wchar_t* name, Variant value) {
    put(object, idOf(object, name), std::move(value));
}
ComPtr<IDispatch> sheetRange(ComHost& h, const char16_t* address) {
    ComPtr<IDispatch> sheet = member(h.application.get(), L"ActiveSheet");
    return member(sheet.get(), L"Range", arguments(Variant::text(address)));
}
RangeRef nativeSheetRange(ComHost& h, const char16_t* address) {
    return h.host.application()->activeSheet()->range(address);
}
// Borders(edge).LineStyle = xlContinuous: three calls.
void putContinuousLine(IDispatch* range, int32_t edge) {
    ComPtr<IDispatch> borders = member(range, dispid::borders);
    put(member(borders.get(), defaultMember, arguments(Variant::int32(edge))).get(),
        dispid::lineStyle, Variant::int32(xl::continuous));
}
// A column of texts, as the add-in puts one.
ValueBlock column(std::initializer_list<const char16_t*> texts) {
    ValueBlock block(static_cast<int32_t>(texts.size()), 1);
    int32_t row = 0;
    for (const char16_t* text : texts) block.at(row++, 0) = CellValue::text(text);
    return block;
}

const CallCase callCases[] = {
    {"ActiveSheet", [](ComHost& h) { h.host.application()->activeSheet(); },
     [](ComHost& h) { member(h.application.get(), L"ActiveSheet"); }},
    {"Cursor and ScreenUpdating",
     [](ComHost& h) {
         h.host.application()->putCursor(xl::cursorWait);
         h.host.application()->putScreenUpdating(false);
     },
     [](ComHost& h) {
         putNamed(h.application.get(), L"Cursor", Variant::int32(xl::cursorWait));
         putNamed(h.application.get(), L"ScreenUpdating", Variant::boolean(false));
     }},
    {"StatusBar text and False",
     [](ComHost& h) {
         h.host.application()->putStatusBar(u"重複検索 1 / 20000");
         h.host.application()->resetStatusBar();
     },
     [](ComHost& h) {
         putNamed(h.application.get(), L"StatusBar", Variant::text(u"重複検索 1 / 20000"));
         putNamed(h.application.get(), L"StatusBar", Variant::boolean(false));
     }},
    {"UsedRange, Resize, the inside verticals",
     [](ComHost& h) {
         h.host.application()->activeSheet()->usedRange();
         nativeActiveCell(h)
             ->resize(2, 3)
             ->borders()
             ->item(xl::insideVertical)
             ->putLineStyle(xl::continuous);
     },
     [](ComHost& h) {
         member(member(h.application.get(), L"ActiveSheet").get(), L"UsedRange");
         ComPtr<IDispatch> block = member(activeCellOf(h).get(), dispid::resize,
                                          arguments(Variant::int32(2), Variant::int32(3)));
         putContinuousLine(block.get(), xl::insideVertical);
     }},
    {"Value get and put",
     [](ComHost& h) {
         nativeActiveCell(h)->value();
         nativeActiveCell(h)->putValue(u"12");
     },
     [](ComHost& h) {
         get(activeCellOf(h).get(), dispid::value);
         put(activeCellOf(h).get(), dispid::value, Variant::text(u"12"));
     }},
    {"Value of several cells fails",
     [](ComHost& h) {
         try {
             nativeSelection(h)->value();
         } catch (const HostError&) {
         }
     },
     [](ComHost& h) { get(selectionOf(h).get(), dispid::value); }},
    {"Value of a block and of one cell, get and put",
     [](ComHost& h) {
         nativeSelection(h)->values();
         nativeSelection(h)->putValues(column({u"1,000", u"x", u"=A9"}));
         nativeActiveCell(h)->values();
         ValueBlock one(1, 1);
         one.at(0, 0) = CellValue::date(45000);
         nativeActiveCell(h)->putValues(one);
     },
     [](ComHost& h) {
         get(selectionOf(h).get(), dispid::value);
         put(selectionOf(h).get(), dispid::value, win::variantOf(column({u"1,000", u"x", u"=A9"})));
         get(activeCellOf(h).get(), dispid::value);
         put(activeCellOf(h).get(), dispid::value, win::variantOf(CellValue::date(45000)));
     }},
    {"HasFormula, Worksheet, EntireRow, EntireColumn",
     [](ComHost& h) {
         RangeRef selection = nativeSelection(h);
         selection->hasFormula();
         selection->worksheet();
         selection->entireRow();
         selection->entireColumn();
     },
     [](ComHost& h) {
         ComPtr<IDispatch> selection = selectionOf(h);
         get(selection.get(), idOf(selection.get(), L"HasFormula"));
         member(selection.get(), L"Worksheet");
         member(selection.get(), L"EntireRow");
         member(selection.get(), L"EntireColumn");
     }},
    {"Range of several areas, Borders, Delete",
     [](ComHost& h) {
         RangeRef rows = nativeSheetRange(h, u"2:2,4:5");
         rows->borders()->item(xl::edgeTop)->putLineStyle(xl::continuous);
         rows->deleteCells();
     },
     [](ComHost& h) {
         ComPtr<IDispatch> rows = sheetRange(h, u"2:2,4:5");
         putContinuousLine(rows.get(), xl::edgeTop);
         call(rows.get(), idOf(rows.get(), L"Delete"));
     }},
    {"Union of three ranges, the lines between rows",
     [](ComHost& h) {
         h.host.application()
             ->unionOf({nativeSheetRange(h, u"A1:A3"), nativeSheetRange(h, u"C1,C5"),
                        nativeSheetRange(h, u"E2")})
             ->borders()
             ->item(xl::insideHorizontal)
             ->putLineStyle(xl::continuous);
     },
     [](ComHost& h) {
         const ComPtr<IDispatch> first = sheetRange(h, u"A1:A3");
         const ComPtr<IDispatch> second = sheetRange(h, u"C1,C5");
         const ComPtr<IDispatch> third = sheetRange(h, u"E2");
         ComPtr<IDispatch> united =
             member(h.application.get(), L"Union",
                    arguments(Variant::dispatch(first.get()), Variant::dispatch(second.get()),
                              Variant::dispatch(third.get())));
         putContinuousLine(united.get(), xl::insideHorizontal);
     }},
    {"Calculation get and put",
     [](ComHost& h) {
         h.host.application()->calculation();
         h.host.application()->putCalculation(xl::calculationManual);
     },
     [](ComHost& h) {
         get(h.application.get(), idOf(h.application.get(), L"Calculation"));
         putNamed(h.application.get(), L"Calculation", Variant::int32(xl::calculationManual));
     }},
    {"Find with LookIn and SearchOrder",
     [](ComHost& h) {
         h.host.application()->activeSheet()->cells()->findIn(
             CellValue::text(u"*"), nullptr, xl::formulas, xl::byRows, xl::previous);
     },
     [](ComHost& h) {
         ComPtr<IDispatch> cells =
             member(member(h.application.get(), L"ActiveSheet").get(), L"Cells");
         const std::vector<DISPID> find =
             idsOf(cells.get(), {L"Find", L"SearchDirection", L"LookIn", L"After", L"SearchOrder"});
         std::vector<NamedArgument> named;
         named.push_back({find[1], Variant::int32(xl::previous)});
         named.push_back({find[2], Variant::int32(xl::formulas)});
         named.push_back({find[3], Variant::dispatch(nullptr)});
         named.push_back({find[4], Variant::int32(xl::byRows)});
         call(cells.get(), dispid::find, arguments(Variant::text(u"*")), std::move(named));
     }},
    {"Count, Rows, Columns",
     [](ComHost& h) {
         nativeSelection(h)->rows()->count();
         nativeSelection(h)->columns()->count();
     },
     [](ComHost& h) {
         get(member(selectionOf(h).get(), dispid::rows).get(), dispid::count);
         get(member(selectionOf(h).get(), dispid::columns).get(), dispid::count);
     }},
    {"Address, Row, Column",
     [](ComHost& h) {
         RangeRef selection = nativeSelection(h);
         selection->address();
         selection->row();
         selection->column();
     },
     [](ComHost& h) {
         ComPtr<IDispatch> selection = selectionOf(h);
         get(selection.get(), dispid::address);
         get(selection.get(), dispid::row);
         get(selection.get(), dispid::column);
     }},
    {"Offset, Select, Activate",
     [](ComHost& h) {
         nativeActiveCell(h)->offset(1, 0)->select();
         nativeActiveCell(h)->offset(0, 1)->activate();
     },
     [](ComHost& h) {
         call(member(activeCellOf(h).get(), dispid::offset,
                     arguments(Variant::int32(1), Variant::int32(0)))
                  .get(),
              dispid::select);
         call(member(activeCellOf(h).get(), dispid::offset,
                     arguments(Variant::int32(0), Variant::int32(1)))
                  .get(),
              dispid::activate);
     }},
    {"Find with named arguments in any order",
     [](ComHost& h) {
         nativeSelection(h)->find(CellValue::text(u"a"), nativeActiveCell(h), xl::next, xl::whole);
     },
     [](ComHost& h) {
         ComPtr<IDispatch> selection = selectionOf(h);
         std::vector<NamedArgument> named;
         const std::vector<DISPID> find =
             idsOf(selection.get(), {L"Find", L"LookAt", L"After", L"SearchDirection"});
         named.push_back({find[1], Variant::int32(xl::whole)});
         named.push_back({find[2], Variant::dispatch(activeCellOf(h).get())});
         named.push_back({find[3], Variant::int32(xl::next)});
         call(selection.get(), dispid::find, arguments(Variant::text(u"a")), std::move(named));
     }},
    {"Borders, Item, LineStyle, NumberFormatLocal",
     [](ComHost& h) {
         nativeActiveCell(h)->borders()->item(xl::edgeTop)->putLineStyle(xl::continuous);
         nativeActiveCell(h)->putNumberFormatLocal(u"@");
     },
     [](ComHost& h) {
         putContinuousLine(activeCellOf(h).get(), xl::edgeTop);
         put(activeCellOf(h).get(), dispid::numberFormatLocal, Variant::text(u"@"));
     }},
    {"NumberFormat read and put",
     [](ComHost& h) {
         nativeActiveCell(h)->numberFormat();
         nativeActiveCell(h)->putNumberFormat(u"General");
     },
     [](ComHost& h) {
         get(activeCellOf(h).get(), dispid::numberFormat);
         put(activeCellOf(h).get(), dispid::numberFormat, Variant::text(u"General"));
     }},
    {"Worksheet Cells, Rows and Columns with their default members, Delete",
     [](ComHost& h) {
         WorksheetRef sheet = h.host.application()->activeSheet();
         sheet->cells()->item(2, 1);
         sheet->columns()->item(2);
         sheet->rows()->item(2)->deleteCells();
     },
     [](ComHost& h) {
         ComPtr<IDispatch> sheet = member(h.application.get(), L"ActiveSheet");
         member(member(sheet.get(), L"Cells").get(), defaultMember,
                arguments(Variant::int32(2), Variant::int32(1)));
         member(member(sheet.get(), L"Columns").get(), defaultMember, arguments(Variant::int32(2)));
         ComPtr<IDispatch> row = member(member(sheet.get(), L"Rows").get(), defaultMember,
                                        arguments(Variant::int32(2)));
         call(row.get(), idOf(row.get(), L"Delete"));
     }},
    {"CommandBars For Each, Item, Add",
     [](ComHost& h) {
         CommandBarsRef bars = h.host.application()->commandBars();
         bars->all();
         bars->item(u"standard");
         bars->add(u"Kanvelionv1");
     },
     [](ComHost& h) {
         ComPtr<IDispatch> bars = commandBarsOf(h);
         get(bars.get(), DISPID_NEWENUM);
         member(bars.get(), defaultMember, arguments(Variant::text(u"standard")));
         call(bars.get(), idOf(bars.get(), L"Add"), arguments(Variant::text(u"Kanvelionv1")));
     }},
    {"CommandBar members and a new button's properties",
     [](ComHost& h) {
         CommandBarRef bar = h.host.application()->commandBars()->add(u"Kanvelionv1");
         bar->name();
         bar->putVisible(true);
         CommandBarButtonRef button = bar->controls()->add(mso::controlButton);
         button->putTag(u"T");
         button->putEnabled(true);
         button->putCaption(u"重複検索");
         button->putStyle(mso::buttonCaption);
         button->putOnAction(u"!<P>");
         button->putVisible(true);
         bar->findControl(mso::controlButton, u"T");
         bar->deleteBar();
     },
     [](ComHost& h) {
         ComPtr<IDispatch> bars = commandBarsOf(h);
         ComPtr<IDispatch> bar = objectOf(
             call(bars.get(), idOf(bars.get(), L"Add"), arguments(Variant::text(u"Kanvelionv1"))));
         get(bar.get(), idOf(bar.get(), L"Name"));
         putNamed(bar.get(), L"Visible", Variant::boolean(true));
         ComPtr<IDispatch> controls = member(bar.get(), L"Controls");
         ComPtr<IDispatch> button = objectOf(call(controls.get(), idOf(controls.get(), L"Add"),
                                                  arguments(Variant::int32(mso::controlButton))));
         putNamed(button.get(), L"Tag", Variant::text(u"T"));
         putNamed(button.get(), L"Enabled", Variant::boolean(true));
         putNamed(button.get(), L"Caption", Variant::text(u"重複検索"));
         putNamed(button.get(), L"Style", Variant::int32(mso::buttonCaption));
         putNamed(button.get(), L"OnAction", Variant::text(u"!<P>"));
         putNamed(button.get(), L"Visible", Variant::boolean(true));
         std::vector<NamedArgument> named;
         const std::vector<DISPID> find = idsOf(bar.get(), {L"FindControl", L"Tag", L"Type"});
         named.push_back({find[1], Variant::text(u"T")});
         named.push_back({find[2], Variant::int32(mso::controlButton)});
         call(bar.get(), find[0], {}, std::move(named));
         call(bar.get(), idOf(bar.get(), L"Delete"));
     }},
    {"AddIn ProgId", [](ComHost& h) { h.host.addInInstance(u"P.Q")->progId(); },
     [](ComHost& h) {
         ComPtr<IDispatch> addIn = addInAdapter(h.host.addInInstance(u"P.Q"));
         get(addIn.get(), idOf(addIn.get(), L"ProgId"));
     }},
};

// What the add-in gets back: a block's Value as a two-dimensional array from 1, one cell's
// as its value, HasFormula as True, False or Null.
TEST(BlockResults, ArrayOneValueAndNull) {
    ComHost h;
    h.host.putCell(*standin::parseReference(u"A1:B1"), CellValue::text(u"a"));
    h.host.putFormula(*standin::parseReference(u"B2"), u"=A1", CellValue::text(u"a"));
    ComPtr<IDispatch> block = sheetRange(h, u"A1:B2");
    Outcome values = get(block.get(), dispid::value);
    ASSERT_EQ(values.result, S_OK);
    ASSERT_EQ(values.value.type(), VT_ARRAY | VT_VARIANT);
    const ValueBlock read = win::valueBlockOf(std::move(values.value));
    ASSERT_EQ(read.rows(), 2);
    ASSERT_EQ(read.columns(), 2);
    EXPECT_EQ(read.at(0, 1), CellValue::text(u"a"));
    EXPECT_TRUE(read.at(1, 0).isEmpty());
    EXPECT_EQ(read.at(1, 1), CellValue::text(u"a"));
    EXPECT_EQ(get(sheetRange(h, u"B1").get(), dispid::value).value.type(), VT_BSTR);
    const DISPID hasFormula = idOf(block.get(), L"HasFormula");
    EXPECT_EQ(get(block.get(), hasFormula).value.type(), VT_NULL);
    Outcome none = get(sheetRange(h, u"A1:B1").get(), hasFormula);
    ASSERT_EQ(none.value.type(), VT_BOOL);
    EXPECT_EQ(none.value.get().boolVal, VARIANT_FALSE);
}

// NumberFormat: the one format of the cells as a text, Null when they have several.
TEST(BlockResults, NumberFormatIsATextOrNull) {
    ComHost h;
    h.host.putFormat(*standin::parseReference(u"B2"), u"@");
    Outcome general = get(sheetRange(h, u"A1:A2").get(), dispid::numberFormat);
    ASSERT_EQ(general.value.type(), VT_BSTR);
    EXPECT_EQ(win::textOf(general.value), u"General");
    EXPECT_EQ(get(sheetRange(h, u"A2:B2").get(), dispid::numberFormat).value.type(), VT_NULL);
}

TEST(BlockResults, AnAddressTooLongIsTheHostsFailure) {
    ComHost h;
    std::u16string address = u"A100";
    for (int i = 0; i < 84; ++i) address += u",A1";
    ComPtr<IDispatch> sheet = member(h.application.get(), L"ActiveSheet");
    const Outcome refused =
        get(sheet.get(), idOf(sheet.get(), L"Range"), arguments(Variant::text(address)));
    EXPECT_EQ(refused.result, DISP_E_EXCEPTION);
    EXPECT_EQ(refused.scode, static_cast<SCODE>(0x800A03EC));
}

class AdapterCalls : public ::testing::TestWithParam<CallCase> {};

TEST_P(AdapterCalls, ThroughComMakeTheSameCallsAsNatively) {
    ComHost native;
    ComHost viaCom;
    for (ComHost* h : {&native, &viaCom}) {
        h->host.putCell(*standin::parseReference(u"A1:A3"), CellValue::text(u"a"));
        h->select("A1:A3");
        h->lines();
    }
    GetParam().native(native);
    GetParam().viaCom(viaCom);
    const Lines expected = native.lines();
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(viaCom.lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryMember, AdapterCalls, ::testing::ValuesIn(callCases),
                         [](const ::testing::TestParamInfo<CallCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace kanvelion::com::testing
