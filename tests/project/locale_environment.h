// The locale variables of the environment set for the life of a guard and put
// back as they were after it.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace quotaris::testing {

class LocaleEnvironment {
public:
    // A null value unsets its variable.
    LocaleEnvironment(const char* lcAll, const char* lcCtype, const char* lang) {
        const char* values[] = {lcAll, lcCtype, lang};
        for (int i = 0; i < 3; ++i) {
            if (const char* old = ::getenv(kNames[i])) saved_[i] = old;
            put(kNames[i], values[i] ? std::optional<std::string>(values[i]) : std::nullopt);
        }
    }
    // LC_ALL alone, which decides over the other two.
    explicit LocaleEnvironment(const char* lcAll) : LocaleEnvironment(lcAll, nullptr, nullptr) {}
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) put(kNames[i], saved_[i]);
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::optional<std::string> saved_[3];

    static void put(const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
};

}  // namespace quotaris::testing
