#include "FindFirst.h"

#include "PublicProc.h"

namespace kanvelion {

void findFirst(PublicProc& module) {
    if (module.fPublicCheck1()) return;
    Application& application = module.application();
    module.pubBaseCell = application.activeCell();
    module.pubSelection = deref(module.pubActiveSheet).cells();

    const CellValue what = deref(module.pubBaseCell).value();
    const RangeRef after = application.activeCell();
    module.pubOtherCell = deref(module.pubSelection).find(what, after, xl::next, xl::whole);
    if (!module.pubOtherCell) {
        module.message(u"存在しません");
        return;
    }
    const std::u16string foundAddress = deref(module.pubOtherCell).address();
    if (foundAddress == deref(module.pubBaseCell).address()) {
        module.message(u"存在しません");
        return;
    }
    if (module.message(foundAddress + u"に存在しますカーソルを移動しますか？",
                       MessageButtons::OkCancel) == MessageAnswer::Ok)
        deref(module.pubOtherCell).activate();
}

}  // namespace kanvelion
