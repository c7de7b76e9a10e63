#pragma once
// The full, namespace-qualified name of a C++ type as the compiler spells it.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace vandrel::tools {

/// Full name of T with its namespaces ("game::SoundsController"); the raw type id name when
/// it cannot be demangled. Computed on each call; keep the result if you need it often.
template <typename T>
std::string FullTypeName() {
    const char* raw = typeid(T).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(raw);
}

} // namespace vandrel::tools
