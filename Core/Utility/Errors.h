#pragma once
// The errors the core library raises to its callers (everything else in the game is quiet).
//
//   if (!state) throw Core::ArgumentMissingError("state");
#include <stdexcept>
#include <string>

namespace Core {

// A required argument was empty; `ParamName()` names it ("state", "action", "this", ...).
class ArgumentMissingError : public std::invalid_argument {
public:
    explicit ArgumentMissingError(std::string paramName)
        : std::invalid_argument("argument missing: " + paramName), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// The object is not in a state that allows the call.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A reference the call needs is missing.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside the collection.
class IndexOutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace Core
