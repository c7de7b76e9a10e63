#pragma once
// Identifiers of every sound effect and music track. The numbers are stored in level
// templates and scenes, so they never change; new sounds go at the end.

#include <cstdint>
#include <string_view>

namespace game {

/// A sound by identifier (0 to 74); the sound table maps each to a clip, volume and pitch.
enum class SoundType : int32_t {
    Level_01_PreStart = 0,
    Level_01_Start = 1,
    Level_01_End = 2,
    Level_02_PreStart = 3,
    Level_02_Start = 4,
    Level_02_End = 5,
    Level_03_PreStart = 6,
    Level_03_Start = 7,
    Level_03_End = 8,
    Level_04_PreStart = 9,
    Level_04_Start = 10,
    Level_04_End = 11,
    Level_05_PreStart = 12,
    Level_05_Start = 13,
    Level_05_End = 14,
    OnWin = 15,
    OnConfitteBlast = 16,
    BG_Music = 17,
    ButtonClick = 18,
    TaskComplete = 19,
    EggExit = 20,
    EggPop = 21,
    Flush = 22,
    WaterSplash = 23,
    ShitOut = 24,
    Leach = 25,
    Empty = 26,
    FlyAttach = 27,
    FrogTongue = 28,
    TongueSnap = 29,
    FrogBg = 30,
    CarrotStart = 31,
    Pop1 = 32,
    Pop2 = 33,
    Pop3 = 34,
    SoilMovement = 35,
    CarrotEnd = 36,
    MonsterRoar = 37,
    Crying = 38,
    Gasp = 39,
    Fly = 40,
    SarcasticLaugh = 41,
    Ouch = 42,
    DogBark = 43,
    Punch = 44,
    Yeehaw = 45,
    WaterSplashLong = 46,
    SnakeEnd = 47,
    Cat = 48,
    SnakeStart = 49,
    TvEnd = 50,
    Snore = 51,
    WoodEnd = 52,
    HorseStart = 53,
    HorseEnd = 54,
    EvilLaugh = 55,
    FlowerStart = 56,
    DogEnd = 57,
    WoodCut = 58,
    Bush = 59,
    Squish = 60,
    BottleOpen = 61,
    CorkPop = 62,
    WaterSplashLoop = 63,
    Clink = 64,
    BouncyHit = 65,
    WaterExplosion = 66,
    WaterDrip = 67,
    HammerClink = 68,
    AirPump = 69,
    Bulb = 70,
    Bullet = 71,
    CatMouse = 72,
    Claps = 73,
    Cow = 74,
};

/// Number of sound identifiers (values 0 to SoundTypeCount - 1).
inline constexpr int SoundTypeCount = 75;

/// The identifier's name ("OnWin"); "" for a value outside 0..74.
const char* SoundTypeName(SoundType type);
/// The identifier with the name; false when no identifier has it.
bool SoundTypeFromName(std::string_view name, SoundType& out);

} // namespace game
