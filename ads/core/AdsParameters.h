#pragma once
// AdsParameters: the dictionary a caller passes with a show (object keys to object values; the ads read
// the entries "where" and "reason"). One dictionary travels unchanged, by identity, into every phase
// event and cell event of its show; a null pointer means "no parameters". Main thread.
#include <any>
#include <memory>
#include <string>

#include "runtime/OrderedDictionary.h"

namespace Nimbo::AdsSystem {

using AdsParameters = runtime::OrderedDictionary<std::string, std::any>;
using AdsParametersPtr = std::shared_ptr<AdsParameters>;

}  // namespace Nimbo::AdsSystem
