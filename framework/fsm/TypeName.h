#pragma once
// Short class names for log texts: the demangled name without its namespaces
// ("Nimbo::FsmSystem::ActionState" -> "ActionState"; template arguments keep theirs).
#include <string>
#include <typeinfo>

namespace Nimbo::FsmSystem {

std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Nimbo::FsmSystem
