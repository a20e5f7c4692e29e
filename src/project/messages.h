// Messages of saving and opening projects. The system's own texts keep their
// wording in every language; ours follow the interface language.
#pragma once

#include <string>

#include "shell/catalog.h"

namespace quotaris {

struct ProjectMessages {
    static const Texts& notProject();        // %1: path
    static const Texts& notProjectOrKey();   // %1: path
    static const Texts& tooLarge();          // %1: path, %2: size in bytes
    static const Texts& rowCountTooLarge();  // %1: path, %2: section, %3: key, %4: value
    static const Texts& damaged();           // %1: path, %2: what was wrong
    static const Texts& targetIsStaging();   // %1: path
    static const Texts& unknownCodePage();   // %1: code page, %2: settings file
    static const Texts& unheldCharacters();  // %1: how many, %2: code page, %3: settings file
    // %1: path, %2: how many, %3: code page, %4: settings file
    static const Texts& unreadableCharacters();
    static const Texts& damageOddLength();
    static const Texts& damageNotHex();
    static const Texts& damageNul();
    static const Texts& damageSections();  // %1: found, %2: expected
};

// "Cannot open file "%s". %s" and the like.
std::string cannotOpen(const std::string& path, const std::string& reason);
std::string cannotCreate(const std::string& path, const std::string& reason);
std::string unableToWrite(const std::string& path);
std::string notValidInteger(const std::string& value);

// Puts the arguments in place of %1, %2, ...
std::string formatMessage(std::string text, std::initializer_list<std::string> args);

}  // namespace quotaris
