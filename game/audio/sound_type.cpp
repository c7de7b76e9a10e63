#include "game/audio/sound_type.h"

namespace game {

namespace {
constexpr const char* kNames[SoundTypeCount] = {
    "Level_01_PreStart",
    "Level_01_Start",
    "Level_01_End",
    "Level_02_PreStart",
    "Level_02_Start",
    "Level_02_End",
    "Level_03_PreStart",
    "Level_03_Start",
    "Level_03_End",
    "Level_04_PreStart",
    "Level_04_Start",
    "Level_04_End",
    "Level_05_PreStart",
    "Level_05_Start",
    "Level_05_End",
    "OnWin",
    "OnConfitteBlast",
    "BG_Music",
    "ButtonClick",
    "TaskComplete",
    "EggExit",
    "EggPop",
    "Flush",
    "WaterSplash",
    "ShitOut",
    "Leach",
    "Empty",
    "FlyAttach",
    "FrogTongue",
    "TongueSnap",
    "FrogBg",
    "CarrotStart",
    "Pop1",
    "Pop2",
    "Pop3",
    "SoilMovement",
    "CarrotEnd",
    "MonsterRoar",
    "Crying",
    "Gasp",
    "Fly",
    "SarcasticLaugh",
    "Ouch",
    "DogBark",
    "Punch",
    "Yeehaw",
    "WaterSplashLong",
    "SnakeEnd",
    "Cat",
    "SnakeStart",
    "TvEnd",
    "Snore",
    "WoodEnd",
    "HorseStart",
    "HorseEnd",
    "EvilLaugh",
    "FlowerStart",
    "DogEnd",
    "WoodCut",
    "Bush",
    "Squish",
    "BottleOpen",
    "CorkPop",
    "WaterSplashLoop",
    "Clink",
    "BouncyHit",
    "WaterExplosion",
    "WaterDrip",
    "HammerClink",
    "AirPump",
    "Bulb",
    "Bullet",
    "CatMouse",
    "Claps",
    "Cow",
};
} // namespace

const char* SoundTypeName(SoundType type) {
    const int v = int(type);
    return v >= 0 && v < SoundTypeCount ? kNames[v] : "";
}

bool SoundTypeFromName(std::string_view name, SoundType& out) {
    for (int i = 0; i < SoundTypeCount; ++i)
        if (name == kNames[i]) {
            out = SoundType(i);
            return true;
        }
    return false;
}

} // namespace game
