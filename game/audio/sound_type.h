/*
 * Fixes the number of each sound and ties it to a text name. The enum gives the stored number, the
 * table after it pairs that number with its spelling, and the two functions search the table in
 * either direction. Adding a sound touches three places here: the enumerator, its table row and
 * SoundTypeCount. The fixed int32_t base lets any 32-bit number be cast to the type, so code that
 * receives one must cope with values that have no name.
 */
#pragma once
// Identifiers of every sound effect and music track. The numbers are stored in level
// templates and scenes, so they never change; new sounds go at the end.

#include <cstdint>
#include <string_view>

#include "engine/content/enum_table.h"

namespace game {

/// A sound by identifier (0 to 74); the sound table maps each to a clip, volume and pitch.
enum class SoundType : int32_t {
    // Levels 1 to 5 take three consecutive numbers each, so level n starts at 3 * (n - 1):
    // Level_04_Start is 3 * 3 + 1 = 10. The pattern stops at 14, because 15 is already OnWin.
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
    // Lookup by name needs exactly this spelling, which the table row repeats.
    OnConfitteBlast = 16,
    BG_Music = 17,
    ButtonClick = 18,
    TaskComplete = 19,
    // Default sound of PlaySfxOnClick and PlaySfxOnEnable.
    EggExit = 20,
    EggPop = 21,
    Flush = 22,
    WaterSplash = 23,
    ShitOut = 24,
    Leach = 25,
    // Empty is 26, not 0: a zero-initialised SoundType would be Level_01_PreStart, so the records
    // and PlaySfx set Empty explicitly as their default.
    Empty = 26,
    FlyAttach = 27,
    FrogTongue = 28,
    TongueSnap = 29,
    FrogBg = 30,
    CarrotStart = 31,
    // Pop1 to Pop3 are three identifiers that a caller picks between. Random variation works
    // differently: several clips are listed under one identifier in the variant table.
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
    // Highest number in use; the next sound would be 75, and SoundTypeCount would become 76.
    Cow = 74,
};
// An enumerator left out of this list still works as a number, but SoundTypeName returns an empty
// string for it, so a recorded call would read "PlaySound()".
NUDGE_ENUM_TABLE(
    SoundType, {"Level_01_PreStart", SoundType::Level_01_PreStart}, {"Level_01_Start", SoundType::Level_01_Start},
    {"Level_01_End", SoundType::Level_01_End}, {"Level_02_PreStart", SoundType::Level_02_PreStart},
    {"Level_02_Start", SoundType::Level_02_Start}, {"Level_02_End", SoundType::Level_02_End},
    {"Level_03_PreStart", SoundType::Level_03_PreStart}, {"Level_03_Start", SoundType::Level_03_Start},
    {"Level_03_End", SoundType::Level_03_End}, {"Level_04_PreStart", SoundType::Level_04_PreStart},
    {"Level_04_Start", SoundType::Level_04_Start}, {"Level_04_End", SoundType::Level_04_End},
    {"Level_05_PreStart", SoundType::Level_05_PreStart}, {"Level_05_Start", SoundType::Level_05_Start},
    {"Level_05_End", SoundType::Level_05_End}, {"OnWin", SoundType::OnWin},
    {"OnConfitteBlast", SoundType::OnConfitteBlast}, {"BG_Music", SoundType::BG_Music},
    {"ButtonClick", SoundType::ButtonClick}, {"TaskComplete", SoundType::TaskComplete}, {"EggExit", SoundType::EggExit},
    {"EggPop", SoundType::EggPop}, {"Flush", SoundType::Flush}, {"WaterSplash", SoundType::WaterSplash},
    {"ShitOut", SoundType::ShitOut}, {"Leach", SoundType::Leach}, {"Empty", SoundType::Empty},
    {"FlyAttach", SoundType::FlyAttach}, {"FrogTongue", SoundType::FrogTongue}, {"TongueSnap", SoundType::TongueSnap},
    {"FrogBg", SoundType::FrogBg}, {"CarrotStart", SoundType::CarrotStart}, {"Pop1", SoundType::Pop1},
    {"Pop2", SoundType::Pop2}, {"Pop3", SoundType::Pop3}, {"SoilMovement", SoundType::SoilMovement},
    {"CarrotEnd", SoundType::CarrotEnd}, {"MonsterRoar", SoundType::MonsterRoar}, {"Crying", SoundType::Crying},
    {"Gasp", SoundType::Gasp}, {"Fly", SoundType::Fly}, {"SarcasticLaugh", SoundType::SarcasticLaugh},
    {"Ouch", SoundType::Ouch}, {"DogBark", SoundType::DogBark}, {"Punch", SoundType::Punch},
    {"Yeehaw", SoundType::Yeehaw}, {"WaterSplashLong", SoundType::WaterSplashLong}, {"SnakeEnd", SoundType::SnakeEnd},
    {"Cat", SoundType::Cat}, {"SnakeStart", SoundType::SnakeStart}, {"TvEnd", SoundType::TvEnd},
    {"Snore", SoundType::Snore}, {"WoodEnd", SoundType::WoodEnd}, {"HorseStart", SoundType::HorseStart},
    {"HorseEnd", SoundType::HorseEnd}, {"EvilLaugh", SoundType::EvilLaugh}, {"FlowerStart", SoundType::FlowerStart},
    {"DogEnd", SoundType::DogEnd}, {"WoodCut", SoundType::WoodCut}, {"Bush", SoundType::Bush},
    {"Squish", SoundType::Squish}, {"BottleOpen", SoundType::BottleOpen}, {"CorkPop", SoundType::CorkPop},
    {"WaterSplashLoop", SoundType::WaterSplashLoop}, {"Clink", SoundType::Clink}, {"BouncyHit", SoundType::BouncyHit},
    {"WaterExplosion", SoundType::WaterExplosion}, {"WaterDrip", SoundType::WaterDrip},
    {"HammerClink", SoundType::HammerClink}, {"AirPump", SoundType::AirPump}, {"Bulb", SoundType::Bulb},
    {"Bullet", SoundType::Bullet}, {"CatMouse", SoundType::CatMouse}, {"Claps", SoundType::Claps},
    {"Cow", SoundType::Cow})

/// Number of sound identifiers (values 0 to SoundTypeCount - 1).
inline constexpr int SoundTypeCount = 75;

/// The identifier's name ("OnWin"); "" for a value outside 0..74.
const char* SoundTypeName(SoundType type);
/// The identifier with the name; false when no identifier has it.
bool SoundTypeFromName(std::string_view name, SoundType& out);

} // namespace game
