#pragma once
// Permissions count for root only as far as root wants them to: while this
// object lives, a test that runs as root acts as the user "nobody" (its
// effective user, group and supplementary groups), so that a folder or file
// without permissions refuses it as it refuses any user. A test that runs as
// an ordinary user stays that user. Everything the process does meanwhile
// is done as that user, so the scope is kept to the act under test.
#include <QString>
#include <vector>

class OtherUser {
public:
    OtherUser();
    ~OtherUser();
    OtherUser(const OtherUser &) = delete;
    OtherUser &operator=(const OtherUser &) = delete;

    // False when the process is root and could not become nobody.
    bool ok() const { return ok_; }
    QString whyNot() const { return whyNot_; }

private:
    bool switched_ = false;
    bool ok_ = true;
    QString whyNot_;
    std::vector<unsigned> groups_; // gid_t: the groups to take back
};

// Gives a test's own folder search permission for everyone, so that the
// other user reaches what lies inside. Returns false when that cannot be set,
// or when a folder above it (the system's, left as it is) keeps others out.
bool searchableByAll(const QString &folder);
