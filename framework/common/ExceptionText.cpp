/*
 * Rethrows a stored exception to learn its type, since an exception_ptr cannot be inspected
 * directly, and turns it into text.
 */
#include "framework/common/ExceptionText.h"

#include "engine/Log.h"

namespace Nimbo {

// `error` must not be null: std::rethrow_exception requires a stored exception.
std::string ExceptionMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return engine::Log::DescribeException(error);
    }
}

std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return engine::Log::DescribeException(error) + ": " + e.what();
    } catch (...) {
        return engine::Log::DescribeException(error);
    }
}

}  // namespace Nimbo
