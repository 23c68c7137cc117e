#pragma once
// Expected failures travel as values: a Status or a Loaded<T> carries the error's text for the window or
// the command line to show. Nothing in the core shows or prints an error itself.
#include <string>
#include <utility>

struct [[nodiscard]] Status {
    std::string error;  // empty = success
    explicit operator bool() const { return error.empty(); }
    static Status failure(std::string text) { return Status{std::move(text)}; }
};

// A loaded value is always usable: on failure it holds the defaults (or what was read before the
// failure) and `error` says what went wrong.
template <class T>
struct [[nodiscard]] Loaded {
    T value{};
    std::string error;
    explicit operator bool() const { return error.empty(); }
};
