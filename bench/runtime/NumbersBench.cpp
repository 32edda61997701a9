// Costs of the number kinds on the save and display paths: decimal text in and out, decimal arithmetic,
// double text, custom patterns and big-integer arithmetic.
#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"
#include "runtime/NumberFormat.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using runtime::Decimal;

void DecimalParse(benchmark::State& state) {
    const std::string text = "12345.6789";
    // DoNotOptimize keeps the unused result alive, so the compiler cannot drop the call being
    // timed.
    for (auto _ : state) benchmark::DoNotOptimize(Decimal::Parse(text));
}
BENCHMARK(DecimalParse);

void DecimalToString(benchmark::State& state) {
    // The value is parsed before the loop, so the timing covers the text output alone.
    const Decimal value = Decimal::Parse("-98765.4321");
    for (auto _ : state) benchmark::DoNotOptimize(value.ToString());
}
BENCHMARK(DecimalToString);

void DecimalMultiply(benchmark::State& state) {
    const Decimal a = Decimal::Parse("1234.5678");
    const Decimal b = Decimal::Parse("1.25");
    // Four decimal places times two give six, far below 28, so the product 1543.20975 needs no
    // rounding, unlike the one in DecimalMultiplyRounded.
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
BENCHMARK(DecimalMultiply);

void DecimalMultiplyRounded(benchmark::State& state) {
    // A product past 28 places takes the wide path with rounding.
    const Decimal a = Decimal(1) / Decimal(3);
    // Neither quotient ends in decimal, so both factors carry long fractions. The divisions run
    // before the loop and are not timed.
    const Decimal b = Decimal(2) / Decimal(3);
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
BENCHMARK(DecimalMultiplyRounded);

void DecimalDivide(benchmark::State& state) {
    const Decimal a = Decimal(1);
    const Decimal b = Decimal(3);
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}
BENCHMARK(DecimalDivide);

void DecimalAddAligned(benchmark::State& state) {
    const Decimal a = Decimal::Parse("1.5");
    const Decimal b = Decimal::Parse("0.0025");
    // The operands have one and four decimal places, so 1.5 has to count as 1.5000 before the
    // digits can be added to give 1.5025.
    for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
BENCHMARK(DecimalAddAligned);

void DoubleToText(benchmark::State& state) {
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(runtime::DoubleToString(value));
        // Changing the value on each pass keeps the digits from repeating; this addition is part
        // of the measured time.
        value += 0.001;
    }
}
BENCHMARK(DoubleToText);

void DoubleParse(benchmark::State& state) {
    const std::string text = "1.23456789012346E+18";
    for (auto _ : state) benchmark::DoNotOptimize(runtime::TryParseDouble(text));
}
BENCHMARK(DoubleParse);

void CustomPattern(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(runtime::FormatNumber(1234567.891, "#,##0.##"));
}
BENCHMARK(CustomPattern);

void BigIntegerMultiplyDivide(benchmark::State& state) {
    const runtime::BigInteger a = runtime::BigInteger::Parse("123456789012345678901234567890");
    const runtime::BigInteger b = runtime::BigInteger::Parse("987654321");
    // Evaluation runs left to right: the 39-digit product comes first, then its division by 1000,
    // so the figure covers both steps.
    for (auto _ : state) benchmark::DoNotOptimize(a * b / 1000);
}
BENCHMARK(BigIntegerMultiplyDivide);

}  // namespace
