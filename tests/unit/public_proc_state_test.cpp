// What the tools leave in the module state: nothing after a normal end; after a failure the
// references they captured stay until the next tool replaces them.

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "addin/KanvelionV1.h"
#include "host/standin/StandInHost.h"
#include "tests/unit/RecordingUserInterface.h"
#include "tools/PublicProc.h"

namespace kanvelion::standin {
namespace {

class ModuleState : public testing::Test {
protected:
    ModuleState()
        : sink_(std::fopen("/dev/null", "w")),
          transcript_(sink_),
          host_(transcript_),
          module_(user_) {
        module_.pubApplication = host_.application();
        for (int32_t row = 1; row <= 4; ++row) {
            host_.putCell({row, 1, row, 1}, CellValue::text(row <= 2 ? u"same" : u"other"));
        }
        host_.selectArea({1, 1, 4, 1}, {1, 1});
    }
    ~ModuleState() override { std::fclose(sink_); }

    bool allToolReferencesReleased() const {
        return !module_.pubActiveSheet && !module_.pubActiveCell && !module_.pubSelection &&
               !module_.pubBaseCell && !module_.pubOtherCell;
    }

    std::FILE* sink_;
    Transcript transcript_;
    StandInHost host_;
    RecordingUserInterface user_;
    PublicProc module_;
};

TEST_F(ModuleState, EveryToolReleasesItsReferencesAtItsNormalEnd) {
    const std::vector<std::function<void()>> tools = {
        [&] { module_.sSearch1(); },
        [&] { module_.sOmmit1(); },
        [&] { module_.sBLKLine(); },
        [&] { module_.sFindOnly(); },
        [&] {
            ASSERT_TRUE(module_.fSplit1());
            module_.sSplit2(u"m", true);
        },
    };
    for (const auto& tool : tools) {
        tool();
        EXPECT_TRUE(allToolReferencesReleased());
        EXPECT_TRUE(module_.pubApplication);
    }
}

TEST_F(ModuleState, AFailedToolKeepsWhatItCapturedAndTheNextToolReplacesIt) {
    host_.failNext(u"Select", 1, 1004, u"refused");
    module_.sSearch1();
    ASSERT_EQ(user_.shown.back(), u"PublicProc.sSearch1 (critical): エラー 1004: refused");
    EXPECT_TRUE(module_.pubActiveSheet && module_.pubActiveCell && module_.pubSelection);

    module_.sSearch1();
    EXPECT_TRUE(allToolReferencesReleased());
}

TEST_F(ModuleState, ARefusedSplitReleasesAndAnAcceptedOneKeepsItsContext) {
    host_.selectArea({1, 1, 1, 2}, {1, 1});
    EXPECT_FALSE(module_.fSplit1());
    EXPECT_TRUE(allToolReferencesReleased());

    host_.selectArea({1, 1, 2, 1}, {1, 1});
    EXPECT_TRUE(module_.fSplit1());
    EXPECT_TRUE(module_.pubActiveSheet && module_.pubActiveCell && module_.pubSelection);
}

TEST_F(ModuleState, DisconnectionReleasesWhatAFailedToolLeftBehind) {
    KanvelionV1 addin(module_, user_);
    addin.AddinInstance_OnConnection(host_.application(),
                                     host_.addInInstance(u"KanvelionV1Project.KanvelionV1"));
    host_.failNext(u"Select", 1, 1004, u"refused");
    module_.sSearch1();
    ASSERT_TRUE(module_.pubSelection);

    addin.AddinInstance_OnDisconnection(ext::dmHostShutdown);
    EXPECT_FALSE(module_.pubApplication);
    EXPECT_TRUE(allToolReferencesReleased());
}

}  // namespace
}  // namespace kanvelion::standin
