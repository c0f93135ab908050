#pragma once
// The print command's question before the print dialog: the tying sheet, or
// the board on one page as before, and for a black design's sheet whether
// its boards are drawn on white, to spare ink.
#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

enum class PrintSubject { Sheet, Board };

struct PrintRequest {
    PrintSubject subject = PrintSubject::Board;
    bool whiteBoards = false; // the sheet's boards on white
};

// "印刷": two options and OK / キャンセル, centred over the main window. The
// board is chosen when it opens, so that Enter prints what the command
// always printed.
class PrintChoice : public QDialog {
    Q_OBJECT
public:
    // blackDesign: the white-boards box can be ticked.
    explicit PrintChoice(QWidget *owner, bool blackDesign = false);

    QLabel *Label1 = nullptr;
    QRadioButton *Option1[2] = {nullptr, nullptr}; // 0 the sheet, 1 the board
    QCheckBox *chkWHITE = nullptr;                 // under the sheet
    QPushButton *Command1 = nullptr;               // OK
    QPushButton *Command2 = nullptr;               // キャンセル

    PrintRequest request() const;

private:
    void showWhiteBox();
    bool black_;
};

// Asks, modally; nothing when the user cancels.
std::optional<PrintRequest> askPrintRequest(QWidget *owner, bool blackDesign);
