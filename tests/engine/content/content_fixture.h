#pragma once
// Shared set-up of the content tests: an engine, the test types, the test content folder and a
// call log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "tests/engine/content/test_types.h"

namespace nudge::test {

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/tests/engine/content/data");
        ContentLibrary::Clear();
        Door::log = &log;
    }
    void TearDown() override {
        Door::log = nullptr;
        ContentLibrary::Clear();
        ContentAssets::SetRoot("");
    }
    std::shared_ptr<const ContentTemplate> Load(const std::string& path) {
        std::vector<std::string> errors;
        auto t = ContentLibrary::Template(path, &errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        return t;
    }
    /// Loads text as a template and returns its errors.
    static std::vector<std::string> Errors(const std::string& text) {
        return ContentLoader::LoadText(text, "test.json").errors;
    }

    Engine engine;
    std::vector<std::string> log;
};

} // namespace nudge::test
