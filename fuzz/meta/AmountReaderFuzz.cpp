// Outside amounts through the amount reader: the input is read as an amount text (whole number, decimal,
// big integer), as item JSON, and as a stored database document whose top-level nodes (of any stored type,
// damaged ones included) are read, compared and combined in all three representations. Every input must be
// read or refused with a documented error (never a crash, undefined behaviour or a wrong result), and a
// refused operation must leave its node as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGJson.h"
#include "data/SaveGame/SGJsonParseException.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGameException.h"
#include "data/SaveGame/StorageServices/StorageService_Memory.h"
#include "engine/Log.h"
#include "meta/items/AmountHandlerPro.h"
#include "meta/items/GameItemData.h"
#include "meta/items/GameItemException.h"
#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"
#include "runtime/Exceptions.h"

namespace {

using namespace Nimbo::SaveGameSystem;
using GameItemSystem::AmountHandlerPro;
using GameItemSystem::AmountObject;
using GameItemSystem::AmountType;
using GameItemSystem::RoundType;
using runtime::BigInteger;
using runtime::Decimal;
using H = AmountHandlerPro;

const engine::LogSubscription kQuietLog = engine::Log::Subscribe([](const engine::LogEntry&) {});

constexpr AmountType kTypes[] = {AmountType::Long, AmountType::Decimal, AmountType::BigInt};
constexpr RoundType kRounds[] = {RoundType::Default, RoundType::Down, RoundType::Up};

// Runs `f`; the documented failures of the amount reader and the number kinds are fine.
template <class F>
bool Try(F&& f) {
    try {
        f();
        return true;
    } catch (const runtime::ArithmeticException&) {
    } catch (const runtime::FormatException&) {
    } catch (const SaveGameException&) {
    } catch (const GameItemSystem::GameItemException&) {
    }
    return false;
}

// The node's stored document entry, to tell whether a refused operation left it alone.
std::string Snapshot(SGNode& node) {
    std::string out = std::to_string(static_cast<int>(node.GetNodeType()));
    Try([&] { out += "|" + node.GetBigInt().ToString(); });
    Try([&] { out += "|" + node.GetDecimal().ToString(); });
    Try([&] { out += "|" + node.GetString(); });
    return out;
}

void ReadAndCombine(SGNode& node) {
    for (const AmountType type : kTypes) {
        AmountObject obj;
        if (!Try([&] { obj = H::Get_AmountObject_From_AmountNode(node, type); })) continue;
        if (obj.Type() != type) std::abort();
        // The object's own number, compared with the node it came from, is never greater than it.
        Try([&] {
            if (type == AmountType::Long && H::AmountLong_Greater_AmountNode(obj.Long(), node, type))
                std::abort();
            if (type == AmountType::Decimal && H::AmountDecimal_Greater_AmountNode(obj.Decimal(), node, type))
                std::abort();
            if (type == AmountType::BigInt && H::AmountBigInt_Greater_AmountNode(obj.BigInt(), node, type))
                std::abort();
        });
        {
            Try([&] { (void)H::Get_AmountLong_From_AmountObject(obj, type); });
            Try([&] { (void)H::Get_AmountDecimal_From_AmountObject(obj, type); });
            Try([&] { (void)H::Get_AmountBigInt_From_AmountObject(obj, type); });
            Try([&] { (void)H::AmountObject_Greater_Zero(obj, type); });
            Try([&] { (void)H::AmountObject_Plus_AmountLong(obj, type, 7); });
            Try([&] { (void)H::AmountObject_Minus_AmountDecimal(obj, type, Decimal::Parse("1.5")); });
            Try([&] {
                (void)H::AmountObject_Plus_AmountBigInt(obj, type, BigInteger::Pow(BigInteger(2), 70));
            });
            for (const RoundType round : kRounds) {
                Try([&] {
                    (void)H::AmountObject_Multi_AmountDecimal(obj, type, Decimal::Parse("0.25"), round);
                });
                Try([&] { (void)H::AmountObject_Divide_AmountLong(obj, type, 3, round); });
                Try([&] { (void)H::AmountObject_Divide_AmountBigInt(obj, type, BigInteger(-7), round); });
            }
        }
        Try([&] { (void)H::AmountNode_Greater_Zero(node, type); });
        Try([&] {
            (void)H::AmountBigInt_Greater_AmountNode(BigInteger::Pow(BigInteger(10), 40), node, type);
        });
        Try([&] { (void)H::AmountDecimal_Greater_AmountNode(Decimal::MinValue, node, type); });
    }
    // Node arithmetic: a refused operation leaves the node as it was.
    for (const AmountType type : kTypes) {
        const std::string before = Snapshot(node);
        if (!Try([&] { H::AmountNode_Plus_AmountLong(node, type, INT64_MAX); }) && Snapshot(node) != before)
            std::abort();
        const std::string middle = Snapshot(node);
        if (!Try(
                [&] { H::AmountNode_Minus_AmountBigInt(node, type, BigInteger::Pow(BigInteger(2), 100)); }) &&
            Snapshot(node) != middle)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto storage = std::make_shared<StorageServices::StorageService_Memory>();
    storage->SetDatabaseText(std::string(text));
    auto database = Database::Create("0", storage);
    Try([&] { database->OpenDatabase(); });

    // The text as an amount, stored in a node of every type.
    const auto asDecimal = Decimal::TryParse(text);
    const auto asBig = BigInteger::TryParse(text);
    const std::shared_ptr<SGNode> scratch = (*database)["scratch amount"];
    for (const AmountType type : kTypes) {
        if (asDecimal && Try([&] { H::Set_AmountDecimal_To_AmountNode(*asDecimal, *scratch, type); }))
            ReadAndCombine(*scratch);
        if (asBig && Try([&] { H::Set_AmountBigInt_To_AmountNode(*asBig, *scratch, type); }))
            ReadAndCombine(*scratch);
    }
    scratch->SetString(text);
    ReadAndCombine(*scratch);

    // The text as item JSON, read into an item of each type.
    try {
        const SGJsonNode::Ptr json = SGJson::Parse(text);
        for (const AmountType type : kTypes) {
            GameItemSystem::GameItemData item(type, "fuzz");
            if (Try([&] { H::Set_AmountJsonNode_To_AmountData(json ? (*json)["amount"] : json, item); }) &&
                item.AmountObj().Type() != type)
                std::abort();
            Try([&] { H::Set_AmountJsonNode_To_AmountData(json, item); });
        }
    } catch (const SGJsonParseException&) {
    }

    // The text as a stored document: every top-level node, whatever it holds.
    for (const auto& node : database->GetEnumerator()) ReadAndCombine(*node);
    (void)kQuietLog;
    return 0;
}
