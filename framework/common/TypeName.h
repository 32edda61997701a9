#pragma once
// Type names for log lines: the short name (no namespaces) and the full name of a C++ type.
#include <string>
#include <typeinfo>

namespace Nimbo {

namespace detail {
// The readable form of a mangled type name (as given by std::type_info::name or std::type_index::name).
std::string Demangle(const char* mangled);
std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

// "Qv::PoolManager" -> "PoolManager"; template arguments are kept as written ("Box<int>").
template <class T>
const std::string& ShortTypeName() {
    static const std::string name = detail::ShortTypeName(typeid(T));
    return name;
}

// The demangled, namespace-qualified name ("Nimbo::PoolSystem::PoolManager").
template <class T>
const std::string& FullTypeName() {
    static const std::string name = detail::FullTypeName(typeid(T));
    return name;
}

}  // namespace Nimbo
