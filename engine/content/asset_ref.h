#pragma once
// References from serialized fields to assets: content-relative paths ("sprites/box.png").
// Sprites, clips and fonts keep the path (the render and audio modules load them); template
// references hold the loaded template and data-asset references the shared loaded record.

#include <memory>
#include <string>

#include "engine/content/field_kind.h"

namespace nudge {

class ContentTemplate;

/// A path to an asset of kind K, relative to the content folder; empty = unset.
template <AssetKind K>
class AssetRef {
public:
    static constexpr AssetKind kKind = K;
    AssetRef() = default;
    explicit AssetRef(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }
    bool IsSet() const { return !m_path.empty(); }
    explicit operator bool() const { return IsSet(); }
    bool operator==(const AssetRef& o) const { return m_path == o.m_path; }
    bool operator!=(const AssetRef& o) const { return m_path != o.m_path; }

private:
    std::string m_path;
};

using SpriteRef = AssetRef<AssetKind::Sprite>;
using AudioClipRef = AssetRef<AssetKind::AudioClip>;
using FontRef = AssetRef<AssetKind::Font>;
using FileRef = AssetRef<AssetKind::File>;

/// A reference to an object template file. Loading content resolves it to the cached template.
class TemplateRef {
public:
    TemplateRef() = default;
    /// Refers to a loaded template (from code or tests).
    explicit TemplateRef(std::shared_ptr<const ContentTemplate> t);
    /// Loads (or takes from the cache) the template at a content path; unset and logs an error
    /// when it does not load.
    static TemplateRef Load(const std::string& contentPath);

    const std::string& Path() const { return m_path; }
    /// The loaded template; nullptr when unset.
    const ContentTemplate* Get() const { return m_template.get(); }
    std::shared_ptr<const ContentTemplate> Shared() const { return m_template; }
    bool IsSet() const { return m_template != nullptr; }
    explicit operator bool() const { return IsSet(); }
    bool operator==(const TemplateRef& o) const { return m_template == o.m_template && m_path == o.m_path; }
    bool operator!=(const TemplateRef& o) const { return !(*this == o); }

private:
    friend struct TemplateRefAccess;
    std::string m_path;
    std::shared_ptr<const ContentTemplate> m_template;
};

/// A reference to a data asset of registered record type T (a sound table, a game event).
/// Every reference to the same file shares one loaded instance.
template <typename T>
class DataAssetRef {
public:
    DataAssetRef() = default;
    /// Refers to an instance made in code (tests, built-in defaults).
    explicit DataAssetRef(std::shared_ptr<T> asset, std::string path = {})
        : m_path(std::move(path)), m_asset(std::move(asset)) {}
    const std::string& Path() const { return m_path; }
    /// The shared instance; nullptr when unset.
    T* Get() const { return m_asset.get(); }
    T* operator->() const { return m_asset.get(); }
    const std::shared_ptr<T>& Shared() const { return m_asset; }
    bool IsSet() const { return m_asset != nullptr; }
    explicit operator bool() const { return IsSet(); }
    bool operator==(const DataAssetRef& o) const { return m_asset == o.m_asset; }
    bool operator!=(const DataAssetRef& o) const { return m_asset != o.m_asset; }

private:
    std::string m_path;
    std::shared_ptr<T> m_asset;
};

} // namespace nudge
