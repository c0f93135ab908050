#pragma once
// The print command's question before the print dialog: the tying sheet, or
// the board on one page as before.
#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;

enum class PrintSubject { Sheet, Board };

// "印刷": two options and OK / キャンセル, centred over the main window. The
// board is chosen when it opens, so that Enter prints what the command
// always printed.
class PrintChoice : public QDialog {
    Q_OBJECT
public:
    explicit PrintChoice(QWidget *owner);

    QLabel *Label1 = nullptr;
    QRadioButton *Option1[2] = {nullptr, nullptr}; // 0 the sheet, 1 the board
    QPushButton *Command1 = nullptr;               // OK
    QPushButton *Command2 = nullptr;               // キャンセル

    PrintSubject subject() const;
};

// Asks, modally; nothing when the user cancels.
std::optional<PrintSubject> askPrintSubject(QWidget *owner);
