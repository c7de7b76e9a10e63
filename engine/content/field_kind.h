#pragma once
// The kinds of serialized fields, asset references and operation arguments that the type
// registry knows; content files, the loader, the saver and the docs all speak these.

#include <cstdint>

namespace nudge {

/// What a registered field holds. Deduced from the member type by TypeBuilder.
enum class FieldKind : uint8_t {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    Enum,         ///< an enum with an EnumTable (by name or by number in files)
    Layer,        ///< a layer 0..31 (number or layer name)
    LayerMask,    ///< 32 layer bits (number, or a list of layer names/numbers)
    ObjectRef,    ///< Handle<SceneObject> (transform references are object references here)
    ComponentRef, ///< Handle<T> for a component type T
    Asset,        ///< a content-relative asset path (see AssetKind)
    List,         ///< std::vector of any of these
    Record,       ///< a plain nested record with its own Describe
    Callbacks,    ///< a CallbackList
};

/// Kinds of asset a field can refer to. Asset paths are relative to the content folder.
enum class AssetKind : uint8_t {
    Sprite,         ///< an image file (png)
    AudioClip,      ///< a sound file (wav, ogg)
    ObjectTemplate, ///< a template file (json, kind "template"), loaded and cached
    DataAsset,      ///< a data asset file (json, kind "data"), loaded once and shared
    Font,           ///< a font file (ttf, otf)
    File,           ///< any other file
};

/// Argument of an operation that callback lists can call by name (none or one argument).
enum class ArgKind : uint8_t {
    None,
    Bool,
    Int,
    Float,
    String,
    Object,    ///< a scene object reference
    Component, ///< a component reference (of the operation's declared type)
};

const char* FieldKindName(FieldKind k);
const char* AssetKindName(AssetKind k);
const char* ArgKindName(ArgKind k);

} // namespace nudge
