// Variables of the environment set for the life of a guard and put back as
// they were after it (set, set to nothing, or not set).
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace quotaris::testing {

class EnvironmentVariable {
public:
    // A null value unsets the variable.
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) saved_ = old;
        put(value ? std::optional<std::string>(value) : std::nullopt);
    }
    ~EnvironmentVariable() { put(saved_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;

    void put(const std::optional<std::string>& value) const {
        if (value) ::setenv(name_.c_str(), value->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
};

// The locale variables that choose the code page.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* lcAll, const char* lcCtype, const char* lang)
        : lcAll_("LC_ALL", lcAll), lcCtype_("LC_CTYPE", lcCtype), lang_("LANG", lang) {}
    // LC_ALL alone, which decides over the other two.
    explicit LocaleEnvironment(const char* lcAll) : LocaleEnvironment(lcAll, nullptr, nullptr) {}

private:
    EnvironmentVariable lcAll_, lcCtype_, lang_;
};

}  // namespace quotaris::testing
