// The cost of the three amount representations: a decimal add and a big-integer add against a 64-bit add,
// on amount objects (the item data's arithmetic) and on save nodes (the inventory's), printed as ratios.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/data/RatioReporter.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/StorageServices/StorageService_Memory.h"
#include "meta/items/AmountHandlerPro.h"
#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"

namespace {

using GameItemSystem::AmountHandlerPro;
using GameItemSystem::AmountObject;
using GameItemSystem::AmountType;
using runtime::BigInteger;
using runtime::Decimal;
using H = AmountHandlerPro;

// Amounts of a realistic size (a few thousand coins, trophies in the millions), so that the big integer
// stays within its small form and the decimal keeps a scale, as the game's amounts do.
void BM_Object_LongAdd(benchmark::State& state) {
    AmountObject amount = AmountObject::FromLong(1'250'000);
    for (auto _ : state) {
        amount = H::AmountObject_Plus_AmountLong(amount, AmountType::Long, 3);
        benchmark::DoNotOptimize(amount);
    }
}
BENCHMARK(BM_Object_LongAdd);

void BM_Object_DecimalAdd(benchmark::State& state) {
    AmountObject amount = AmountObject::FromDecimal(Decimal::Parse("1250000.25"));
    const Decimal step = Decimal::Parse("3.5");
    for (auto _ : state) {
        amount = H::AmountObject_Plus_AmountDecimal(amount, AmountType::Decimal, step);
        benchmark::DoNotOptimize(amount);
    }
}
BENCHMARK(BM_Object_DecimalAdd);

void BM_Object_BigIntAdd(benchmark::State& state) {
    AmountObject amount = AmountObject::FromBigInt(BigInteger(1'250'000));
    const BigInteger step(3);
    for (auto _ : state) {
        amount = H::AmountObject_Plus_AmountBigInt(amount, AmountType::BigInt, step);
        benchmark::DoNotOptimize(amount);
    }
}
BENCHMARK(BM_Object_BigIntAdd);

void BM_Object_HugeBigIntAdd(benchmark::State& state) {
    AmountObject amount = AmountObject::FromBigInt(BigInteger::Pow(BigInteger(10), 40));
    const BigInteger step(3);
    for (auto _ : state) {
        amount = H::AmountObject_Plus_AmountBigInt(amount, AmountType::BigInt, step);
        benchmark::DoNotOptimize(amount);
    }
}
BENCHMARK(BM_Object_HugeBigIntAdd);

// A save node of a database kept in memory: every add reads and writes the node under the database lock.
std::shared_ptr<Nimbo::SaveGameSystem::SGNode> AmountNode() {
    static const auto database = [] {
        auto db = Nimbo::SaveGameSystem::Database::Create(
            "bench", std::make_shared<Nimbo::SaveGameSystem::StorageServices::StorageService_Memory>());
        db->OpenDatabase();
        return db;
    }();
    return (*(*database)["inventory"])["amount"];
}

void BM_Node_LongAdd(benchmark::State& state) {
    const auto node = AmountNode();
    node->SetLong(1'250'000);
    for (auto _ : state) H::AmountNode_Plus_AmountLong(*node, AmountType::Long, 3);
}
BENCHMARK(BM_Node_LongAdd);

void BM_Node_DecimalAdd(benchmark::State& state) {
    const auto node = AmountNode();
    node->SetDecimal(Decimal::Parse("1250000.25"));
    const Decimal step = Decimal::Parse("3.5");
    for (auto _ : state) H::AmountNode_Plus_AmountDecimal(*node, AmountType::Decimal, step);
}
BENCHMARK(BM_Node_DecimalAdd);

void BM_Node_BigIntAdd(benchmark::State& state) {
    const auto node = AmountNode();
    node->SetBigInt(BigInteger(1'250'000));
    const BigInteger step(3);
    for (auto _ : state) H::AmountNode_Plus_AmountBigInt(*node, AmountType::BigInt, step);
}
BENCHMARK(BM_Node_BigIntAdd);

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter(
        "Time ratios of an amount add, against the 64-bit add:",
        {{"object: decimal / long", "BM_Object_DecimalAdd", "BM_Object_LongAdd"},
         {"object: big int / long", "BM_Object_BigIntAdd", "BM_Object_LongAdd"},
         {"object: 10^40 big / long", "BM_Object_HugeBigIntAdd", "BM_Object_LongAdd"},
         {"node: decimal / long", "BM_Node_DecimalAdd", "BM_Node_LongAdd"},
         {"node: big int / long", "BM_Node_BigIntAdd", "BM_Node_LongAdd"}});
    return bench::RunWithReporter(argc, argv, reporter);
}
