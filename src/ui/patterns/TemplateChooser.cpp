/*
 * Builds a modal dialog that lets the user pick one template file and hands its path back. An item
 * chosen in the list and a press of the open button both end in choose(), which keeps the path and
 * accepts. chooseTemplate() runs the dialog and turns its outcome into a path or nothing.
 */
#include "ui/patterns/TemplateChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Fonts.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/patterns/PatternList.h"
#include "ui/patterns/PatternView.h"
#include "ui/platform/Icons.h"
#include "ui/platform/Twips.h"

TemplateChooser::TemplateChooser(const QString &templatesFolder, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TemplateChooser"));
    setWindowTitle(QString::fromUtf8("ﾃﾝﾌﾟﾚｰﾄから新規作成"));
    setWindowIcon(programIcon("vice"));
    setModal(true);
    setFont(layoutFont("ＭＳ Ｐゴシック", 9));

    Label1 = new QLabel(QString::fromUtf8("ﾃﾝﾌﾟﾚｰﾄ(&T):"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lstTEMPLATES = new PatternList(this);
    lstTEMPLATES->setObjectName(QStringLiteral("lstTEMPLATES"));
    Label1->setBuddy(lstTEMPLATES->view());
    Command1 = new QPushButton(QString::fromUtf8("開く"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // With auto-default off, neither button takes Enter from the dialog, so the key is left to the
    // list.
    for (QPushButton *b : {Command1, Command2}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(twipsToPixels(1140));
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lstTEMPLATES, 1);
    layout->addLayout(buttons);
    // Five thumbnails across, three rows down.
    resize(twipsToPixels(12000), twipsToPixels(8400));

    connect(lstTEMPLATES, &PatternList::chosen, this, [this](const QString &path) { choose(path); });
    connect(Command1, &QPushButton::clicked, this, [this] { choose(lstTEMPLATES->view()->currentPath()); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // The first template is chosen until another is, so Enter opens one.
    connect(lstTEMPLATES, &PatternList::progressChanged, this, [this] {
        // Each progress report runs this, but a current item is left alone, so later reports don't
        // undo the user's own move. The open button follows whether there is a current item.
        PatternView *view = lstTEMPLATES->view();
        if (!view->currentIndex().isValid() && view->model()->rowCount() > 0)
            view->setCurrentIndex(view->model()->index(0, 0));
        Command1->setEnabled(view->currentIndex().isValid());
    });
    Command1->setEnabled(false);
    // Called after the connections above, so that no progress report it causes goes unheard.
    lstTEMPLATES->setTemplatesFolder(templatesFolder);
    lstTEMPLATES->view()->setFocus();
    CENTERFORM(this);
}

void TemplateChooser::choose(const QString &path)
{
    // Without a current item the path is empty, and the dialog stays open.
    if (path.isEmpty())
        return;
    chosen_ = path;
    accept();
}

std::optional<QString> chooseTemplate(const QString &templatesFolder, QWidget *owner)
{
    TemplateChooser chooser(templatesFolder, owner);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    // The path is returned by value, as the dialog ends with this function.
    return chooser.chosen();
}
