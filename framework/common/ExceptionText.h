#pragma once
// Text of a caught exception for log lines.
#include <exception>
#include <string>

namespace Nimbo {

// what() of a std::exception, else the exception's type name.
std::string ExceptionMessage(const std::exception_ptr& error);
// "<type>: <what()>" (the engine log's exception form), or the type name alone.
std::string DescribeError(const std::exception_ptr& error);

}  // namespace Nimbo
