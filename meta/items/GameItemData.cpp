/*
 * Keeps an item's amount and its override icon. The amount lives in amountObj and is read or
 * changed through AmountHandlerPro, which is given amountType with each call, so those two fields
 * must agree. Constructors set both, starting at one, and later operations replace amountObj while
 * amountType stays as it is. The override icon is resolved on first request and the outcome is
 * remembered in the instance.
 */
#include "meta/items/GameItemData.h"

#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "meta/common/IconSprites.h"
#include "meta/items/AmountHandlerPro.h"
#include "meta/items/GameItemTable.h"

namespace GameItemSystem {

using runtime::BigInteger;
using runtime::Decimal;
using H = AmountHandlerPro;

GameItemData::GameItemData(GameItemSystem::AmountType type) : amountType(type) {
    H::Set_AmountValue_One_To_AmountObject(amountObj, amountType);
}

GameItemData::GameItemData(GameItemSystem::AmountType type, std::string itemId)
    : id(std::move(itemId)), amountType(type) {
    H::Set_AmountValue_One_To_AmountObject(amountObj, amountType);
}

// The id is moved into the member first, so the table lookup must read the member, not the emptied
// parameter. The amount can be set only after the lookup has filled amountType. When the lookup
// throws, no instance comes into being.
GameItemData::GameItemData(std::string itemId) : id(std::move(itemId)) {
    amountType = GameItemTable::GetAmountType(id);
    H::Set_AmountValue_One_To_AmountObject(amountObj, amountType);
}

// Builds a plain GameItemData, so a derived class has to override this to keep its type and its
// own fields. The constructor's starting amount of one is overwritten by the copied amountObj.
std::shared_ptr<GameItemData> GameItemData::Clone() {
    (void)OverrideIcon();
    auto clone = std::make_shared<GameItemData>(amountType, id);
    clone->nftId = nftId;
    clone->amountObj = amountObj;
    clone->overrideIconParentPath = overrideIconParentPath;
    clone->overrideIconPath = overrideIconPath;
    clone->overrideIconCached = overrideIconCached;
    return clone;
}

std::int64_t GameItemData::AmountLong() const {
    return H::Get_AmountLong_From_AmountObject(amountObj, amountType);
}
Decimal GameItemData::AmountDecimal() const {
    return H::Get_AmountDecimal_From_AmountObject(amountObj, amountType);
}
BigInteger GameItemData::AmountBigInt() const {
    return H::Get_AmountBigInt_From_AmountObject(amountObj, amountType);
}

// The setters hand amountObj to the handler to be written in place, in the representation of
// amountType, whatever type the argument has.
void GameItemData::SetAmount(std::int64_t value) {
    H::Set_AmountLong_To_AmountObject(value, amountObj, amountType);
}
void GameItemData::SetAmount(const Decimal& value) {
    H::Set_AmountDecimal_To_AmountObject(value, amountObj, amountType);
}
void GameItemData::SetAmount(const BigInteger& value) {
    H::Set_AmountBigInt_To_AmountObject(value, amountObj, amountType);
}

// The arithmetic operations compute a complete new object before assigning it, so an exception
// from the handler leaves the previous amount in place. The operand's type selects the handler
// function; amountType still decides how the result is held.
void GameItemData::PlusAmount(std::int64_t value) {
    amountObj = H::AmountObject_Plus_AmountLong(amountObj, amountType, value);
}
void GameItemData::PlusAmount(const Decimal& value) {
    amountObj = H::AmountObject_Plus_AmountDecimal(amountObj, amountType, value);
}
void GameItemData::PlusAmount(const BigInteger& value) {
    amountObj = H::AmountObject_Plus_AmountBigInt(amountObj, amountType, value);
}
void GameItemData::MinusAmount(std::int64_t value) {
    amountObj = H::AmountObject_Minus_AmountLong(amountObj, amountType, value);
}
void GameItemData::MinusAmount(const Decimal& value) {
    amountObj = H::AmountObject_Minus_AmountDecimal(amountObj, amountType, value);
}
void GameItemData::MinusAmount(const BigInteger& value) {
    amountObj = H::AmountObject_Minus_AmountBigInt(amountObj, amountType, value);
}
// The rounding choice is passed on because a product or quotient may not fit the held
// representation exactly: 3 times 0.5 is 1.5, which a Long amount cannot hold.
void GameItemData::MultiAmount(std::int64_t value, RoundType roundType) {
    amountObj = H::AmountObject_Multi_AmountLong(amountObj, amountType, value, roundType);
}
void GameItemData::MultiAmount(const Decimal& value, RoundType roundType) {
    amountObj = H::AmountObject_Multi_AmountDecimal(amountObj, amountType, value, roundType);
}
void GameItemData::MultiAmount(const BigInteger& value, RoundType roundType) {
    amountObj = H::AmountObject_Multi_AmountBigInt(amountObj, amountType, value, roundType);
}
void GameItemData::DivideAmount(std::int64_t value, RoundType roundType) {
    amountObj = H::AmountObject_Divide_AmountLong(amountObj, amountType, value, roundType);
}
void GameItemData::DivideAmount(const Decimal& value, RoundType roundType) {
    amountObj = H::AmountObject_Divide_AmountDecimal(amountObj, amountType, value, roundType);
}
void GameItemData::DivideAmount(const BigInteger& value, RoundType roundType) {
    amountObj = H::AmountObject_Divide_AmountBigInt(amountObj, amountType, value, roundType);
}

// Neither checks the object's representation nor updates amountType, so the caller must pass an
// object that matches amountType.
void GameItemData::SetAmountObject(GameItemData& data, AmountObject object) {
    data.amountObj = std::move(object);
}

engine::SpriteRef GameItemData::OriginalIcon() const {
    return GameItemTable::GetIcon(id);
}

engine::SpriteRef GameItemData::Icon() {
    if (engine::SpriteRef icon = OverrideIcon()) return icon;
    return GameItemTable::GetIcon(id);
}

engine::SpriteRef GameItemData::OverrideIcon() {
    if (loadedOverrideIcon) return overrideIconCached;
    // Set before the lookup, so an empty path or a missing sprite also counts as done and is not
    // tried again. Changing either path field after this point has no effect on the icon unless
    // the flag is cleared.
    loadedOverrideIcon = true;
    if (overrideIconPath.empty()) return {};
    // The default folder already ends with a slash, a custom one gets it here. With
    // overrideIconPath "gem", no parent gives "Database/Game Item/Override Icon/gem" and the
    // parent "Event" gives "Event/gem".
    const std::string path = overrideIconParentPath.empty()
                                 ? engine::Concat({DEFAULT_OVERRIDE_ICON_FOLDER, overrideIconPath})
                                 : engine::Concat({overrideIconParentPath, "/", overrideIconPath});
    overrideIconCached = Meta::IconSprites::Load(path);
    if (!overrideIconCached)
        engine::Log::Error(engine::Concat({"Không tìm thấy overrideIcon ở thư mục: ", path}));
    return overrideIconCached;
}

}  // namespace GameItemSystem
