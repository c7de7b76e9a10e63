/*
 * Turns JSON values into engine values and back for the codecs in field_codec.h, and holds the
 * default behaviour of ReadContext. A reader that refuses its input reports through the context
 * and returns false, so callers only pass the false on. ReadRecord, WriteRecord and CopyRecord
 * walk the fields of a TypeInfo and call each field's access object, which can lead back into
 * these functions for nested values. PathStep objects on the stack keep the context's path in step
 * with that descent, so an error names the exact spot.
 */
#include "engine/content/field_codec.h"

#include <cstdio>
#include <cstdlib>

#include "engine/content/content_assets.h"
#include "engine/content/type_registry.h"

namespace nudge {

// Joins the steps without adding separators, so each step has to bring its own: steps ".a" and
// ".b" under an empty root give "a.b". LiveContext::Error compares the result with "(top)", so
// that text must stay the same in both places.
std::string ReadContext::Path() const {
    std::string p = m_root;
    for (const auto& part : m_path) p += part;
    if (!p.empty() && p[0] == '.') p.erase(0, 1);
    return p.empty() ? "(top)" : p;
}

// The default asks ContentAssets and adds its reason to the error. LiveContext overrides this to
// accept each path.
bool ReadContext::CheckAsset(AssetKind kind, const std::string& path) {
    std::string why;
    if (ContentAssets::Check(kind, path, why)) return true;
    Error(std::string("expected a usable ") + AssetKindName(kind) + " path, got \"" + path + "\": " + why);
    return false;
}

// Default for contexts that do not load templates. The null makes the TemplateRef codec fail its
// read.
std::shared_ptr<const ContentTemplate> ReadContext::LoadTemplate(const std::string& path) {
    Error("object template \"" + path + "\" cannot be loaded here");
    return nullptr;
}

// The error has to be reported here, because the DataAssetRef codec turns null into false without
// a message of its own.
std::shared_ptr<void> ReadContext::LoadDataAsset(const std::string& path, const TypeInfo&) {
    Error("data asset \"" + path + "\" cannot be loaded here");
    return nullptr;
}

namespace detail {

double ShortFloat(float f) {
    // JSON has no NaN or infinity, so these are written as 0.
    if (!std::isfinite(f)) return 0.0;
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart, so the loop stops at the
    // first shorter text that still parses to f. For 0.1f six digits give "0.1", and the double
    // 0.1 is returned instead of 0.10000000149011612.
    for (int prec = 6; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, double(f));
        if (std::strtof(buf, nullptr) == f) return std::strtod(buf, nullptr);
    }
    return double(f);
}

// Scalars show their value, with long strings cut to 40 bytes, so that an error line tells what
// was written. Arrays and objects are only named, because their text could be very long.
std::string JsonTypeName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            std::string s = v.get<std::string>();
            if (s.size() > 40) s = s.substr(0, 40) + "...";
            return "\"" + s + "\"";
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return v.dump();
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        default: return "a value";
    }
}

// On failure out may already hold some of the values, so callers pass a local array. maxCount may
// not exceed 4, the number of keys.
bool ReadFloats(const Json& v, float* out, int minCount, int maxCount, ReadContext& ctx, const char* expected) {
    static const char* keys[4] = {"x", "y", "z", "w"};
    if (v.is_array()) {
        if (int(v.size()) < minCount || int(v.size()) > maxCount) {
            ctx.Error(std::string("expected ") + expected + ", got an array of " + std::to_string(v.size()));
            return false;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                ctx.Error(std::string("expected ") + expected + " of numbers, got " + JsonTypeName(v[i]));
                return false;
            }
            double d = v[i].get<double>();
            // The bound lies a little under the largest float, about 3.4e38, so the narrowing
            // below stays finite.
            if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
                ctx.Error("number out of range");
                return false;
            }
            out[i] = float(d);
        }
        return true;
    }
    if (v.is_object()) {
        int n = 0;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // Only the first maxCount keys are known, so "z" is an error for a two-number value.
            // Keys that are absent leave the caller's preset in out.
            int k = -1;
            for (int i = 0; i < maxCount; ++i)
                if (it.key() == keys[i]) k = i;
            if (k < 0 || !it.value().is_number()) {
                ctx.Error(std::string("expected ") + expected + ", got key \"" + it.key() + "\"");
                return false;
            }
            double d = it.value().get<double>();
            if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
                ctx.Error("number out of range");
                return false;
            }
            out[k] = float(d);
            ++n;
        }
        return true;
    }
    ctx.Error(std::string("expected ") + expected + ", got " + JsonTypeName(v));
    return false;
}

bool ReadColor(const Json& v, Color& out, ReadContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
        if (s.size() == 9 && s[0] == '#') ok = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        // sscanf also takes signs and blanks: "#+1+2+3" would scan as three numbers. Checking each
        // character after the # refuses such text.
        for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
        if (!ok) {
            ctx.Error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + JsonTypeName(v));
            return false;
        }
        // "#FF8000" gives r 1, g 128/255, b 0, and alpha 1 because a starts at 255.
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    // Channels that are left out stay 1, so [r, g, b] is opaque.
    float f[4] = {1, 1, 1, 1};
    // Handled here because ReadFloats knows the keys x, y, z, w and not r, g, b, a.
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& k = it.key();
            int i = k == "r" ? 0 : k == "g" ? 1 : k == "b" ? 2 : k == "a" ? 3 : -1;
            if (i < 0 || !it.value().is_number()) {
                ctx.Error("expected a colour {\"r\", \"g\", \"b\", \"a\"}, got key \"" + k + "\"");
                return false;
            }
            f[i] = it.value().get<float>();
        }
    } else if (!ReadFloats(v, f, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a]")) {
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ReadLayer(const Json& v, int& out, ReadContext& ctx) {
    if (v.is_string()) {
        int l = LayerNames::Find(v.get<std::string>());
        if (l < 0) {
            ctx.Error("expected a layer number 0..31 or a layer name, got unknown layer " + JsonTypeName(v));
            return false;
        }
        out = l;
        return true;
    }
    // The range is checked on the 64-bit value, before narrowing to int could wrap it. A float
    // such as 2.0 is refused.
    if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31) {
        out = int(v.get<int64_t>());
        return true;
    }
    ctx.Error("expected a layer number 0..31 or a layer name, got " + JsonTypeName(v));
    return false;
}

bool ReadLayerMask(const Json& v, uint32_t& out, ReadContext& ctx) {
    if (v.is_number_integer()) {
        // A plain cast would turn 18446744073709551615 into -1, which the next step takes as
        // "everything". Capping at 2^40 keeps such numbers positive and above the limit, so they
        // are refused.
        int64_t x =
            v.is_number_unsigned() ? int64_t(std::min<uint64_t>(v.get<uint64_t>(), 1ull << 40)) : v.get<int64_t>();
        if (x == -1) x = 0xffffffffll; // "everything"
        if (x < 0 || x > 0xffffffffll) {
            std::string msg = "expected a layer mask 0..4294967295, got ";
            msg += v.dump();
            ctx.Error(msg);
            return false;
        }
        out = uint32_t(x);
        return true;
    }
    if (v.is_array()) {
        // Collected locally, so a bad item leaves out unchanged. An empty list gives mask 0, and
        // [0, 3] gives 1 | 8 = 9.
        uint32_t bits = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            PathStep item(ctx, i);
            int l = 0;
            if (!ReadLayer(v[i], l, ctx)) return false;
            bits |= 1u << l;
        }
        out = bits;
        return true;
    }
    ctx.Error("expected a layer mask (a number or a list of layers), got " + JsonTypeName(v));
    return false;
}

bool ReadEnum(const Json& v, const EnumTable& table, int64_t& out, ReadContext& ctx) {
    // Lists at most eight names to keep error lines short. It is a lambda so the text is only
    // built when an error needs it.
    auto names = [&table] {
        std::string s;
        for (size_t i = 0; i < table.Entries().size() && i < 8; ++i) s += (i ? ", " : "") + table.Entries()[i].name;
        if (table.Entries().size() > 8) s += ", ...";
        return s;
    };
    if (v.is_string()) {
        if (table.FindValue(v.get<std::string>(), out)) return true;
        ctx.Error("expected a " + table.TypeName() + " name (" + names() + ") or number, got " + JsonTypeName(v));
        return false;
    }
    if (v.is_number_integer()) {
        // Capped so that a huge unsigned number cannot wrap to a negative one that the table
        // happens to have.
        int64_t x =
            v.is_number_unsigned() ? int64_t(std::min<uint64_t>(v.get<uint64_t>(), 1ull << 62)) : v.get<int64_t>();
        if (table.HasValue(x)) {
            out = x;
            return true;
        }
        ctx.Error("expected a " + table.TypeName() + " value, got " + v.dump() + " which has no name");
        return false;
    }
    ctx.Error("expected a " + table.TypeName() + " name (" + names() + ") or number, got " + JsonTypeName(v));
    return false;
}

// When two entries share a value, the first one in the table gives the name.
Json WriteEnum(const EnumTable& table, int64_t value) {
    if (const std::string* n = table.FindName(value)) return *n;
    return value;
}

bool ReadAssetPath(const Json& v, AssetKind kind, std::string& out, ReadContext& ctx) {
    // Null and "" both mean no asset. This succeeds with an empty path and skips CheckAsset, so
    // callers test for empty before loading.
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        out.clear();
        return true;
    }
    if (!v.is_string()) {
        ctx.Error(std::string("expected a ") + AssetKindName(kind) + " path (a string) or null, got " +
                  JsonTypeName(v));
        return false;
    }
    std::string p = v.get<std::string>();
    if (!ctx.CheckAsset(kind, p)) return false;
    out = std::move(p);
    return true;
}

// Owner must point to an object of the described type, since nothing can check a void pointer.
// Fields without a key keep their present value, and fields that read well stay changed even when
// the result is false.
bool ReadRecord(const TypeInfo& type, void* owner, const Json& v, ReadContext& ctx) {
    if (!v.is_object()) {
        ctx.Error("expected an object with the fields of " + (type.name.empty() ? std::string("a record") : type.name) +
                  ", got " + JsonTypeName(v));
        return false;
    }
    bool ok = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        // Made before the lookup result is tested, so an unknown field is reported with its own
        // key in the path.
        PathStep at(ctx, it.key());
        if (!f) {
            std::string known;
            for (size_t i = 0; i < type.fields.size(); ++i) known += (i ? ", " : "") + type.fields[i].name;
            ctx.Error("unknown field \"" + it.key() + "\" of " +
                      (type.name.empty() ? std::string("the record") : type.name) +
                      (known.empty() ? std::string(" (it has no fields)") : " (fields: " + known + ")"));
            ok = false;
        } else {
            // Read stands left of && so that it runs after an earlier failure too, and one pass
            // reports all bad fields.
            ok = f->access->Read(owner, it.value(), ctx) && ok;
        }
    }
    return ok;
}

Json WriteRecord(const TypeInfo& type, const void* owner, WriteContext& ctx) {
    Json o = Json::object();
    const Json& defaults = type.Defaults();
    for (const auto& f : type.fields) {
        Json v = f.access->Write(owner, ctx);
        auto d = defaults.find(f.name);
        // Values are compared as JSON, and those equal to the default are left out. A record with
        // only default values becomes {}.
        if (d != defaults.end() && *d == v) continue;
        o[f.name] = std::move(v);
    }
    return o;
}

// Touches registered fields only; the record codec assigns the whole object before calling this.
void CopyRecord(const TypeInfo& type, const void* src, void* dst, CopyContext& ctx) {
    for (const auto& f : type.fields) f.access->Copy(src, dst, ctx);
}

} // namespace detail
} // namespace nudge
