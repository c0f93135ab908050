#include "support/OtherUser.h"

// Windows keeps who may do what in access lists, not in the mode bits the
// tests take away, and a test cannot become another user: the tests that
// need one are skipped with this reason.
OtherUser::OtherUser()
    : ok_(false), whyNot_(QStringLiteral("Windows has no mode bits to refuse a user with, nor a user to become"))
{
}

OtherUser::~OtherUser() = default;

bool searchableByAll(const QString &) { return true; }
