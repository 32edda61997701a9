#pragma once
// GameItemData: one item instance in memory: its table id, the key of its inventory node (none until read
// from the inventory), its amount in the representation of its kind, and an optional icon that replaces
// the table icon for this instance.
//
// The operations change only the instance; InventoryDI::SaveChanges stores them. Amount objects are
// immutable values, so a clone shares nothing a later change could reach. Handler classes may derive
// their own data class (read back through InventoryDI::GetDataById<T>). Main thread only (icons load
// through the engine).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Sprite.h"
#include "meta/items/AmountObject.h"
#include "meta/items/AmountType.h"
#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"

namespace GameItemSystem {

class GameItemData {
public:
    static constexpr std::string_view DEFAULT_OVERRIDE_ICON_FOLDER = "Database/Game Item/Override Icon/";
    static constexpr std::string_view fn_overrideIconFolder = "overrideIconFolder";
    static constexpr std::string_view fn_overrideIcon = "overrideIcon";

    // Each holds the amount 1 of its type.
    explicit GameItemData(GameItemSystem::AmountType amountType);
    GameItemData(GameItemSystem::AmountType amountType, std::string id);
    // The amount type of the id's row; GameItemException "Cannot find GameItem row with id: <id>" when
    // the table has none.
    explicit GameItemData(std::string id);
    virtual ~GameItemData() = default;

    // Reads OverrideIcon first (so the icon is loaded once), then a new instance with the same id, node
    // key, amount and override icon.
    virtual std::shared_ptr<GameItemData> Clone();

    const AmountObject& AmountObj() const { return amountObj; }
    GameItemSystem::AmountType GetAmountType() const { return amountType; }
    // The amount converted (AmountHandlerPro); Amount is AmountLong.
    std::int64_t Amount() const { return AmountLong(); }
    std::int64_t AmountLong() const;
    runtime::Decimal AmountDecimal() const;
    runtime::BigInteger AmountBigInt() const;

    // amountObj = the value converted to amountType.
    void SetAmount(std::int64_t value);
    void SetAmount(const runtime::Decimal& value);
    void SetAmount(const runtime::BigInteger& value);
    void PlusAmount(std::int64_t value);
    void PlusAmount(const runtime::Decimal& value);
    void PlusAmount(const runtime::BigInteger& value);
    void MinusAmount(std::int64_t value);
    void MinusAmount(const runtime::Decimal& value);
    void MinusAmount(const runtime::BigInteger& value);
    void MultiAmount(std::int64_t value, RoundType roundType);
    void MultiAmount(const runtime::Decimal& value, RoundType roundType);
    void MultiAmount(const runtime::BigInteger& value, RoundType roundType);
    void DivideAmount(std::int64_t value, RoundType roundType);
    void DivideAmount(const runtime::Decimal& value, RoundType roundType);
    void DivideAmount(const runtime::BigInteger& value, RoundType roundType);
    // Stores the object as it is, without conversion.
    static void SetAmountObject(GameItemData& data, AmountObject amountObj);

    // GameItemTable::GetIcon(id).
    engine::SpriteRef OriginalIcon() const;
    // OverrideIcon when there is one, else the table icon.
    engine::SpriteRef Icon();
    // Looked up once per instance: none without overrideIconPath; else the sprite at
    // DEFAULT_OVERRIDE_ICON_FOLDER + path (no folder) or folder + "/" + path, a miss logged once as
    // "Không tìm thấy overrideIcon ở thư mục: " + that path.
    engine::SpriteRef OverrideIcon();

    std::string id;
    std::optional<std::string> nftId;
    AmountObject amountObj;
    GameItemSystem::AmountType amountType = GameItemSystem::AmountType::Undefined;
    std::string overrideIconParentPath;
    std::string overrideIconPath;
    engine::SpriteRef overrideIconCached;
    bool loadedOverrideIcon = false;

protected:
    GameItemData(const GameItemData&) = default;
    GameItemData& operator=(const GameItemData&) = default;
};

}  // namespace GameItemSystem
