// The recorder behind the COM bench: a replay makes the recorded calls again, in order, on
// the same objects with the same arguments, also objects made during the recorded calls
// that the caller has let go of since, and counts the calls that fail.

#include "host/com/InvokeRecorder.h"
#include "tests/com/ComHostFixture.h"

namespace kanvelion::com::testing {
namespace {

namespace dispid = ids::range;

TEST(InvokeRecorder, ReplaysTheRecordedCallsOnTheSameObjects) {
    ComHost h;
    h.host.putCell({5, 1, 5, 1}, CellValue::text(u"x"));
    InvokeRecorder recorder;
    {
        ComPtr<IDispatch> cell =
            objectOf(get(h.application.get(), idOf(h.application.get(), L"ActiveCell")));
        ComPtr<IDispatch> below = objectOf(
            get(cell.get(), dispid::offset, arguments(Variant::int32(2), Variant::int32(1))));
        put(below.get(), dispid::value, Variant::text(u"y"));
        ComPtr<IDispatch> column = objectOf(get(cell.get(), idOf(cell.get(), L"EntireColumn")));
        const std::vector<DISPID> find =
            idsOf(column.get(), {L"Find", L"After", L"SearchDirection", L"LookAt"});
        std::vector<NamedArgument> named;
        named.push_back({find[1], Variant::dispatch(cell.get())});
        named.push_back({find[2], Variant::int32(xl::next)});
        named.push_back({find[3], Variant::int32(xl::whole)});
        call(column.get(), dispid::find, arguments(Variant::text(u"x")), std::move(named));
    }
    recorder.stop();
    const Lines recorded = h.lines();
    get(h.application.get(), idOf(h.application.get(), L"ActiveCell"));  // not recorded
    h.lines();

    EXPECT_EQ(recorder.calls(), 5u);
    EXPECT_EQ(recorder.replay(), 0u);
    EXPECT_EQ(h.lines(), recorded);

    h.host.failNext(u"Find", 1, 1004, u"説明");
    EXPECT_EQ(recorder.replay(), 1u);
}

}  // namespace
}  // namespace kanvelion::com::testing
