/*
 * Checks that RegisterAudioTypes makes AudioSource usable by name alone. The test finds the type
 * in TypeRegistry, writes its fields from Json as a content loader would, and calls its operations
 * on a component in a running Engine. The results are then read back from the component and from
 * the audio system's record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/content/content_assets.h"
#include "engine/content/type_registry.h"
#include "engine/core/engine.h"

using namespace nudge;

namespace {

// Collects error messages for the test to inspect. It refuses references, which is enough because
// the fields read here, clip and volume, are not references.
class Reader : public ReadContext {
public:
    std::vector<std::string> errors;
    void Error(const std::string& message) override { errors.push_back(message); }
    bool ResolveRef(const Json&, const RefFilter&, ObjectId&) override { return false; }
};

TEST(AudioTypesTest, AudioSourceIsRegisteredWithItsFieldsAndOperations) {
    RegisterAudioTypes();
    RegisterAudioTypes(); // twice is harmless
    const TypeInfo* t = TypeRegistry::Find("AudioSource");
    ASSERT_NE(t, nullptr);
    for (const char* f : {"clip", "volume", "pitch", "loop", "playOnAwake", "music"})
        EXPECT_NE(t->FindField(f), nullptr) << f;
    EXPECT_NE(t->FindOperation("Play"), nullptr);
    EXPECT_NE(t->FindOperation("Stop"), nullptr);
    EXPECT_EQ(t->Defaults().at("volume"), 1.0);
    EXPECT_EQ(t->Defaults().at("playOnAwake"), true);

    // Loading goes through the setters: the clip resolves by content path, the volume is clamped.
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    Engine engine;
    AudioSystem* audio = engine.AddSystem(std::make_unique<AudioSystem>());
    // Installed before the clip field is read, because reading it looks up the sound by its
    // content path.
    audio->SetClipLocator([](const std::string& path) { return ContentAssets::FullPath(path); });
    SceneObject* o = engine.CreateObject("Speaker");
    auto* src = o->AddComponent<AudioSource>();
    Reader reader;
    ASSERT_TRUE(t->FindField("clip")->access->Read(src, Json("sounds/pop_1.ogg"), reader));
    // 3.0 is above the range and ends up as 1.0, without an error being reported.
    ASSERT_TRUE(t->FindField("volume")->access->Read(src, Json(3.0), reader));
    EXPECT_TRUE(reader.errors.empty());
    EXPECT_EQ(src->ClipName(), "pop_1");
    EXPECT_FLOAT_EQ(src->Volume(), 1.0f);

    t->FindOperation("Play")->call(src, ArgValue{});
    EXPECT_EQ(audio->Record().PlayCount("pop_1"), 1);
    t->FindOperation("Stop")->call(src, ArgValue{});
    EXPECT_FALSE(src->IsPlaying());
    // The root is shared by the whole process, so it is not left set for later tests.
    ContentAssets::SetRoot("");
}

} // namespace
