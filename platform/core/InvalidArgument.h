#pragma once
#include <stdexcept>
#include <string>

namespace bq {

// Raised when a model operation gets an index outside its list. Callers are
// expected to pass valid values; this is a programming error, not user input.
class InvalidArgument : public std::invalid_argument {
public:
    explicit InvalidArgument(const std::string& what = "invalid argument")
        : std::invalid_argument(what) {}
};

}  // namespace bq
