#include "ui/share/PrintChoice.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/DialogHelpers.h"
#include "core/base/Fonts.h"
#include "ui/platform/Icons.h"
#include "ui/platform/NoMinimise.h"
#include "ui/platform/Twips.h"

PrintChoice::PrintChoice(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PrintChoice"));
    setWindowTitle(QString::fromUtf8("印刷"));
    setWindowIcon(programIcon("vice"));
    setModal(true);
    setFormTwipsSize(this, 4560, 2040);
    setFont(layoutFont("ＭＳ ゴシック", 9));

    Label1 = new QLabel(QString::fromUtf8("印刷するものを選んでください。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(Label1, 240, 180, 4080, 270);

    const char *captions[2] = {"タイイングシート（レシピと手順図）(&T)", "ボードの絵（1 ページ）(&B)"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        placeTwips(Option1[i], 480, 570 + 390 * i, 3840, 300);
    }
    Option1[1]->setChecked(true);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QString::fromUtf8("キャンセル"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    QPushButton *buttons[2] = {Command1, Command2};
    for (int i = 0; i < 2; ++i) {
        buttons[i]->setFont(layoutFont("ＭＳ Ｐゴシック", 9));
        placeTwips(buttons[i], 1980 + 1320 * i, 1530, 1140, 315);
    }
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // No minimise button; a window manager's own one leaves it shown.
    keepFromMinimising(this);
    CENTERFORM(this);
}

PrintSubject PrintChoice::subject() const
{
    return Option1[0]->isChecked() ? PrintSubject::Sheet : PrintSubject::Board;
}

std::optional<PrintSubject> askPrintSubject(QWidget *owner)
{
    PrintChoice choice(owner);
    if (choice.exec() != QDialog::Accepted)
        return std::nullopt;
    return choice.subject();
}
