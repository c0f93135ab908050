/*
 * Builds the question asked before printing and turns its answer into a PrintRequest. The
 * constructor lays out two exclusive options, a check box tied to the first and two buttons, with
 * showWhiteBox keeping that box enabled only while its tick can count. askPrintRequest runs the
 * dialog modally and reads request() from it while its widgets still exist.
 */
#include "ui/share/PrintChoice.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/DialogHelpers.h"
#include "core/base/Fonts.h"
#include "ui/platform/Icons.h"
#include "ui/platform/NoMinimise.h"
#include "ui/platform/Twips.h"

PrintChoice::PrintChoice(QWidget *owner, bool blackDesign)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      black_(blackDesign)
{
    setObjectName(QStringLiteral("PrintChoice"));
    setWindowTitle(QString::fromUtf8("印刷"));
    setWindowIcon(programIcon("vice"));
    setModal(true);
    setFormTwipsSize(this, 4560, 2430);
    setFont(layoutFont("ＭＳ ゴシック", 9));

    Label1 = new QLabel(QString::fromUtf8("印刷するものを選んでください。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(Label1, 240, 180, 4080, 270);

    const char *captions[2] = {"タイイングシート（レシピと手順図）(&T)", "ボードの絵（1 ページ）(&B)"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The options land at 570 and 1350 twips, which leaves room between them for the check box
        // at 960.
        placeTwips(Option1[i], 480, 570 + 780 * i, 3840, 300);
    }
    Option1[1]->setChecked(true);
    chkWHITE = new QCheckBox(QString::fromUtf8("ボードを白地に描く(&W)"), this);
    chkWHITE->setObjectName(QStringLiteral("chkWHITE"));
    chkWHITE->setToolTip(QString::fromUtf8("黒地のﾃﾞｻﾞｲﾝのﾎﾞｰﾄﾞを白地に描きます (ｲﾝｸの節約)"));
    placeTwips(chkWHITE, 840, 960, 3480, 300);
    // Only a black design's sheet has boards to whiten.
    connect(Option1[0], &QRadioButton::toggled, this, [this] { showWhiteBox(); });
    // Option 1 was checked before the connection existed, so the box gets its first state from
    // this direct call.
    showWhiteBox();

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QString::fromUtf8("キャンセル"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    QPushButton *buttons[2] = {Command1, Command2};
    for (int i = 0; i < 2; ++i) {
        buttons[i]->setFont(layoutFont("ＭＳ Ｐゴシック", 9));
        placeTwips(buttons[i], 1980 + 1320 * i, 1920, 1140, 315);
    }
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // No minimise button; a window manager's own one leaves it shown.
    keepFromMinimising(this);
    CENTERFORM(this);
}

void PrintChoice::showWhiteBox() { chkWHITE->setEnabled(black_ && Option1[0]->isChecked()); }

PrintRequest PrintChoice::request() const
{
    PrintRequest r;
    r.subject = Option1[0]->isChecked() ? PrintSubject::Sheet : PrintSubject::Board;
    // Disabling the box does not clear its tick: a user may tick it for the sheet and then go back
    // to the board. The tick therefore counts only for the sheet and while the box is enabled.
    r.whiteBoards = r.subject == PrintSubject::Sheet && chkWHITE->isEnabled() && chkWHITE->isChecked();
    return r;
}

std::optional<PrintRequest> askPrintRequest(QWidget *owner, bool blackDesign)
{
    PrintChoice choice(owner, blackDesign);
    // Cancel, Escape and the title bar's close button all end in Rejected, which the caller gets
    // as an empty optional.
    if (choice.exec() != QDialog::Accepted)
        return std::nullopt;
    return choice.request();
}
