// kanvelion-scenario [--calls] FILE: plays a scenario against the stand-in host with the
// add-in built natively, and prints the transcript.

#include "NativeAddinDriver.h"

int main(int argc, char** argv) {
    using namespace kanvelion::standin;
    return scenarioMain(argc, argv, [](ScenarioUser& user) -> std::unique_ptr<AddinDriver> {
        return std::make_unique<NativeAddinDriver>(user);
    });
}
