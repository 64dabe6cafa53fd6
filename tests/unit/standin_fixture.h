#pragma once

// A fresh stand-in host whose transcript lines the test can read back.

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "host/standin/StandInHost.h"

namespace kanvelion::standin {

// The number of the host error the call fails with; 0 when it does not fail.
inline int32_t failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const HostError& error) {
        return error.number();
    }
    return 0;
}

class StandInFixture : public ::testing::Test {
protected:
    ~StandInFixture() override { std::fclose(file_); }

    // The transcript lines written since the last call.
    std::vector<std::string> lines() {
        std::fflush(file_);
        std::fseek(file_, read_, SEEK_SET);
        std::vector<std::string> result;
        std::string line;
        for (int c; (c = std::fgetc(file_)) != EOF;) {
            if (c == '\n') {
                result.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        read_ = std::ftell(file_);
        return result;
    }

    // A range of the active sheet; obtained through Selection, so it selects the block.
    RangeRef range(const char* a1) {
        const Area area = *parseReference(fromUtf8(a1));
        host.selectArea(area, area.topLeft());
        return app->selection();
    }

    CellValue valueAt(const char* a1) { return range(a1)->value(); }

    std::FILE* file_ = std::tmpfile();
    long read_ = 0;
    Transcript transcript{file_};
    StandInHost host{transcript};
    ApplicationRef app = host.application();
};

}  // namespace kanvelion::standin
