#include "editmode/password.h"

namespace quotaris {

// Placeholder until the verifier lands: the value is kept as it is.
std::string makePasswordVerifier(const std::string& password) { return password; }

bool isPasswordVerifier(const std::string&) { return false; }

bool passwordMatches(const std::string& stored, const std::string& typed) { return stored == typed; }

}  // namespace quotaris
