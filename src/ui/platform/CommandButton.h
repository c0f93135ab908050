#pragma once
#include <QPushButton>

// A command button as the platform has them: no dialog's default button, so
// Enter elsewhere in its window leaves it alone, but pressed by Space, or by
// Enter or Return while it has the focus itself.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *) override;
};
