// The edit password as the project stores it: a salted verifier, never the
// password itself.
#pragma once

#include <string>

namespace quotaris {

// A new verifier of password (fresh salt), one line of ASCII.
std::string makePasswordVerifier(const std::string& password);
// Whether stored is a verifier this program wrote (else it is a legacy clear password).
bool isPasswordVerifier(const std::string& stored);
// Whether typed is the password behind stored (a verifier, or a legacy clear password);
// compared in constant time.
bool passwordMatches(const std::string& stored, const std::string& typed);

}  // namespace quotaris
