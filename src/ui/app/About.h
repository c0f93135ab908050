#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The about box "バージョン情報": loaded anew and centred over the main window
// at each showing; only its OK button closes it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *owner);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblCredit = nullptr;
    QPushButton *Command1 = nullptr;

    void reject() override; // Escape and the like do not close it

protected:
    void paintEvent(QPaintEvent *) override;
    void closeEvent(QCloseEvent *) override;
};

// Shows the about box modally over the main window.
void showAboutBox();
