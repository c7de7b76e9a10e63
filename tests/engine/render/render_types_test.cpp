// The render components as content sees them: registered names, camelCase fields, enums by name,
// nested records (material, spline points) read from file values.

#include <gtest/gtest.h>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_types.h"
#include "engine/render/spline_shape_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace nudge {
namespace {

// Stands in for the content loader's context. Messages pile up in errors across reads, so a test
// can check them as a whole, and a reference resolves at once to an empty id, so a field can be
// read without other objects existing.
class NoRefs : public ReadContext {
public:
    std::vector<std::string> errors;
    void Error(const std::string& message) override { errors.push_back(message); }
    bool ResolveRef(const Json&, const RefFilter&, ObjectId& out) override {
        out = {};
        return true;
    }
};

// Reads one field the way content does: the type is found by its registered name, the field by its
// file name, and the value goes through the field's own reader. An unknown type or field also
// gives false, but adds nothing to ctx.errors. The caller must pair the component with its own
// type name, as nothing here checks that they match.
template <typename T>
bool ReadField(T& component, const char* type, const char* field, const Json& value, NoRefs& ctx) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) return false;
    const FieldInfo* f = info->FindField(field);
    if (!f) return false;
    return f->access->Read(info->fromObject(&component), value, ctx);
}

TEST(RenderTypes, FileValuesReachTheComponents) {
    RegisterRenderTypes();
    Engine engine;
    auto* sprite = engine.CreateObject("Ball")->AddComponent<SpriteRenderer>();
    auto* line = engine.CreateObject("Rope")->AddComponent<LineRenderer>();
    NoRefs ctx;
    EXPECT_TRUE(ReadField(*sprite, "SpriteRenderer", "maskInteraction", "VisibleOutsideMask", ctx));
    EXPECT_EQ(sprite->maskInteraction, MaskInteraction::VisibleOutsideMask);
    EXPECT_TRUE(ReadField(*sprite, "SpriteRenderer", "sprite", "emoji:🏀", ctx));
    EXPECT_EQ(sprite->sprite, "emoji:🏀");
    EXPECT_TRUE(ReadField(*line, "LineRenderer", "material",
                          Json::parse(R"({"texture": "art/stripes.svg", "textureOffset": [0.5, 0]})"), ctx));
    EXPECT_EQ(line->material.texture, "art/stripes.svg");
    EXPECT_EQ(line->material.textureOffset, (Vec2{0.5f, 0.0f}));
    EXPECT_TRUE(ReadField(*line, "LineRenderer", "positions", Json::parse("[[0, 0, 0], [1, 2, 0]]"), ctx));
    ASSERT_EQ(line->positions.size(), 2u);
    EXPECT_EQ(line->positions[1], (Vec3{1, 2, 0}));
    // Checked before the bad value is tried: errors accumulate in ctx, so the message found after
    // it can only come from "Sideways".
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_FALSE(ReadField(*sprite, "SpriteRenderer", "maskInteraction", "Sideways", ctx));
    EXPECT_FALSE(ctx.errors.empty());
}

TEST(RenderTypes, SplinePointsLoadAndABadOutlineIsReported) {
    RegisterRenderTypes();
    Engine engine;
    auto* shape = engine.CreateObject("Hill")->AddComponent<SplineShapeRenderer>();
    NoRefs ctx;
    Json square = Json::parse(R"([{"position": [0, 0]}, {"position": [1, 0], "mode": "Continuous",
        "rightTangent": [0, 0.2], "leftTangent": [0, -0.2]}, {"position": [1, 1]}, {"position": [0, 1], "height": 2}])");
    {
        // This capture ends with the block, so the one for the bow tie below starts with no
        // warnings from here.
        LogCapture log;
        EXPECT_TRUE(ReadField(*shape, "SplineShapeRenderer", "points", square, ctx));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
    ASSERT_EQ(shape->spline.GetPointCount(), 4);
    EXPECT_EQ(shape->spline.GetTangentMode(1), TangentMode::Continuous);
    EXPECT_EQ(shape->spline.GetHeight(3), 2.0f);
    // Same corners in a crossing order: the edge from (0,0) to (1,1) meets the edge from (1,0) to
    // (0,1) at (0.5, 0.5). The read still succeeds, and the fault shows only as one warning naming
    // the object.
    Json bowTie =
        Json::parse(R"([{"position": [0, 0]}, {"position": [1, 1]}, {"position": [1, 0]}, {"position": [0, 1]}])");
    LogCapture log;
    EXPECT_TRUE(ReadField(*shape, "SplineShapeRenderer", "points", bowTie, ctx));
    EXPECT_TRUE(log.Contains("'Hill'"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

} // namespace
} // namespace nudge
