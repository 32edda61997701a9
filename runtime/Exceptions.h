#pragma once
// Error types raised by the runtime's value kinds (numbers, dates, text parsing).
//
// They are thrown only where the class library's contract says so: a text that does not parse (Parse
// forms; the Try forms return std::nullopt instead), an arithmetic result out of range, a division by
// zero, an argument outside its documented range. Callers that must not fail use the Try forms.
#include <stdexcept>
#include <string>

namespace runtime {

// A text that does not have the expected form, or an invalid format pattern.
class FormatException : public std::runtime_error {
public:
    FormatException() : std::runtime_error("Input string was not in a correct format.") {}
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

// Base of the arithmetic failures, so callers can catch both kinds at once.
class ArithmeticException : public std::runtime_error {
public:
    explicit ArithmeticException(const std::string& message) : std::runtime_error(message) {}
};

// A result or a conversion outside the range of the target type.
class OverflowException : public ArithmeticException {
public:
    explicit OverflowException(const std::string& message) : ArithmeticException(message) {}
};

class DivideByZeroException : public ArithmeticException {
public:
    DivideByZeroException() : ArithmeticException("Attempted to divide by zero.") {}
};

// An argument outside the values the callee accepts (not-a-number durations, bad bit patterns, ...).
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

// An argument outside its numeric range (a month of 13, a date past 31-12-9999, a scale above 28).
class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(const std::string& message) : ArgumentException(message) {}
};

}  // namespace runtime
