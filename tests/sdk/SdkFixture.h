#pragma once
// Fixture of the stand-in tests: a fresh engine on a manual clock, a call recorder, and a settings file
// written into the data folder before the stand-ins first read it.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/App.h"
#include "sdk/core/Settings.h"
#include "tests/engine/EngineFixture.h"
#include "tests/sdk/CallRecorder.h"

namespace sdk::test {

class SdkTest : public engine::test::EngineTest {
protected:
    // Writes <data folder>/sdk.json and starts a fresh engine instance that reads it.
    void UseSettings(const std::string& text) {
        const std::filesystem::path file = engine::App::DataPath() / Settings::kFileName;
        std::ofstream(file, std::ios::binary) << text;
        ResetEngine();
    }

    CallRecorder calls;
};

}  // namespace sdk::test
