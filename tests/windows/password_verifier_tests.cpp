/*
 * Tests the stored form of a password as plain text functions, without any window. A verifier is
 * made from a password, recognised by its format and compared with typed text, while any other
 * stored value counts as the password itself.
 */
#include "editmode/password.h"

#include <gtest/gtest.h>

namespace quotaris {
namespace {

TEST(PasswordVerifier, HoldsNoPasswordAndMatchesOnlyTheSameText) {
    std::string v = makePasswordVerifier("Secret 1");
    EXPECT_TRUE(isPasswordVerifier(v));
    EXPECT_EQ(v.find("Secret"), std::string::npos);
    for (char c : v) EXPECT_TRUE(c > 32 && c < 127);
    EXPECT_NE(v, makePasswordVerifier("Secret 1"));  // fresh salt each time
    struct Case {
        const char* typed;
        bool ok;
    } cases[] = {{"Secret 1", true}, {"secret 1", false}, {"Secret 1 ", false}, {"Secret", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(passwordMatches(v, c.typed), c.ok) << c.typed;
}

TEST(PasswordVerifier, EmptyMeansNoPasswordAndOtherValuesAreClearPasswords) {
    EXPECT_EQ(makePasswordVerifier(""), "");
    EXPECT_TRUE(passwordMatches("", ""));
    EXPECT_FALSE(passwordMatches("", "x"));
    // Three of these start like a PBKDF2 record but are malformed, so a check of the prefix alone
    // would lock such clear passwords out.
    for (const char* legacy : {"abc", "pbkdf2-sha256$x$00$00", "pbkdf2-sha256$1000$zz$00", "pbkdf2-sha256$1000$ab"}) {
        EXPECT_FALSE(isPasswordVerifier(legacy)) << legacy;
        EXPECT_TRUE(passwordMatches(legacy, legacy)) << legacy;
        EXPECT_FALSE(passwordMatches(legacy, std::string(legacy) + " ")) << legacy;
    }
}

}  // namespace
}  // namespace quotaris
