#pragma once

// A fresh stand-in host, its application exposed through IDispatch, and the transcript
// lines the test can read back.

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "host/com/HostAdapters.h"
#include "host/standin/StandInHost.h"
#include "tests/com/DispatchInvoker.h"

namespace kanvelion::com::testing {

using Lines = std::vector<std::string>;

class ComHost {
public:
    ComHost() { transcript.showCalls(true); }
    ~ComHost() { std::fclose(file_); }
    ComHost(const ComHost&) = delete;
    ComHost& operator=(const ComHost&) = delete;

    // The transcript lines written since the last call.
    Lines lines() {
        std::fflush(file_);
        std::fseek(file_, read_, SEEK_SET);
        Lines result;
        std::string line;
        for (int c; (c = std::fgetc(file_)) != EOF;) {
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            result.push_back(line);
            line.clear();
        }
        read_ = std::ftell(file_);
        return result;
    }

    void select(const char* a1) {
        const standin::Area area = *standin::parseReference(standin::fromUtf8(a1));
        host.selectArea(area, area.topLeft());
    }

private:
    std::FILE* file_ = std::tmpfile();
    long read_ = 0;

public:
    standin::Transcript transcript{file_};
    standin::StandInHost host{transcript};
    ComPtr<IDispatch> application = applicationAdapter(host.standInApplication());
};

}  // namespace kanvelion::com::testing
