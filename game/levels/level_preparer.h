#pragma once
// Asks ahead for what the next level and the screens not shown yet will draw and play, while the
// player is still elsewhere: their pictures are loaded a few per frame by the texture cache and a
// level's sounds are decoded in the background, so the frame that shows them decodes nothing.
// What is prepared is exactly what a first use would have made; nothing is reported from here.

#include <string>
#include <vector>

#include "game/audio/sound_type.h"

namespace nudge {
class ContentTemplate;
class Engine;
} // namespace nudge

namespace game {

class LevelPreparer {
public:
    /// The sprite names (pictures and emoji, not shapes) in the template's fields, also those of
    /// the templates its fields name (confetti, spawned props), in file order without repeats.
    static std::vector<std::string> PictureNames(const nudge::ContentTemplate& content);

    /// Remembers the pictures of the scene just built (the game scene's views that play reaches
    /// and are not shown yet, its effects; not the pause, settings, level list or error screens),
    /// for PrepareScene.
    static void NoteScene(const nudge::ContentTemplate& scene);
    /// The pictures NoteScene remembered.
    static const std::vector<std::string>& ScenePictures();
    /// Queues the noted scene's pictures with the engine's texture cache (none without drawing).
    static void PrepareScene(nudge::Engine& engine);
    /// The pictures the game's first frames draw, in that order: the backdrop and the home screen,
    /// then the level played first (level, given that template), then the level's start and
    /// in-game views and the hand that shows its first move (the first level plays at once).
    static std::vector<std::string> StartPictures(const nudge::ContentTemplate& scene,
                                                  const nudge::ContentTemplate* level);
    /// While the loading scene is up: queues the start pictures of the game scene just read (and
    /// of the level its level list plays next) with the engine's texture cache, and that level's
    /// sounds for decoding a little every frame.
    static void PrepareStart(nudge::Engine& engine, const nudge::ContentTemplate& scene);
    /// Queues a level template's pictures, and its sounds for decoding a little every frame.
    static void PrepareLevel(nudge::Engine& engine, const nudge::ContentTemplate& level);
    /// The sounds a level template names: its pre-start and start sounds first, then every other
    /// sound its fields name (task sounds, its finish), without repeats.
    static std::vector<SoundType> SoundNames(const nudge::ContentTemplate& level);
    /// Queues pictures with the engine's texture cache; false when nothing draws.
    static bool Prefetch(nudge::Engine& engine, const std::vector<std::string>& names);
};

} // namespace game
