#pragma once
// ErrorMessageUtility: the texts of the item system's errors. The amount handler raises the first three;
// the inventory logs the others when it refuses a request.
#include <string>

#include "meta/items/AmountType.h"

namespace GameItemSystem {

class ErrorMessageUtility final {
public:
    ErrorMessageUtility() = delete;

    static std::string AmountTypeIsUndefined() { return "Amount type is undefined"; }
    static std::string NotSupportAmountType(AmountType type) {
        return "Not support amountType: " + AmountTypeName(type);
    }
    static std::string NotSupportRoundType(RoundType type) {
        return "Not support round type: " + RoundTypeName(type);
    }
    static std::string PlusAmountOnlyWorkWithSingletonItem() {
        return "Plus amount only work with singleton item";
    }
    static std::string MinusAmountOnlyWorkWithSingletonItem() {
        return "Minus amount only work with singleton item";
    }
    static std::string SetAmountOnlyWorkWithSingletonItem() {
        return "Set amount only work with singleton item";
    }
    static std::string CannotSetAmountSmallerZero() { return "Cannot set amount smaller zero"; }
    static std::string CannotPlusAmountSmallerZero() { return "Cannot plus amount smaller zero"; }
    static std::string CannotMinusAmountSmallerZero() { return "Cannot minus amount smaller zero"; }
};

}  // namespace GameItemSystem
