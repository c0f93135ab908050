#pragma once
// Whether the desktop session is ending: from the session manager's request
// to save until the user works in the program again, as after a logout that
// was cancelled. While it is ending the program asks nothing.
#include <QObject>
#include <functional>

class SessionEnd : public QObject {
public:
    // commit runs at the session manager's request, before anything ends.
    SessionEnd(QObject *parent, std::function<void()> commit);
    ~SessionEnd() override;

    bool ending() const { return ending_; }
    // What the session manager's request does.
    void begin();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> commit_;
    bool ending_ = false;
};
