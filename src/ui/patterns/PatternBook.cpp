/*
 * A modeless window for browsing design files and templates, and for opening one. The filter box,
 * the order box and the templates tick act on the list's filter, while the list reports choices,
 * menu requests and progress back to the window. The window opens no file itself: open, showMenu
 * and changeFolder call the functions in commands_, and each is tested first because it may be
 * empty. Choices from the list and from the menu both end in open, which hides the window once a
 * command has succeeded.
 */
#include "ui/patterns/PatternBook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "core/base/Fonts.h"
#include "core/base/ShownText.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/patterns/PatternList.h"
#include "ui/patterns/PatternView.h"
#include "ui/platform/Icons.h"
#include "ui/platform/Twips.h"

namespace {
QString text8(const char *s) { return QString::fromUtf8(s); }

// The filter box hands Enter and the arrow down to the list.
class FilterKeys : public QObject {
public:
    // The box becomes the parent and so deletes this object; that is why the constructor below can
    // create it without keeping a pointer.
    FilterKeys(QLineEdit *box, PatternView *view) : QObject(box), view_(view) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key != Qt::Key_Down && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // With no row current, the first one is taken, so typing part of a name and pressing Enter
        // opens the top match. In an empty list the index stays invalid and Enter chooses nothing.
        if (!view_->currentIndex().isValid() && view_->model()->rowCount() > 0)
            view_->setCurrentIndex(view_->model()->index(0, 0));
        if (key == Qt::Key_Down)
            view_->setFocus();
        else if (view_->currentIndex().isValid())
            emit view_->chosen(view_->currentIndex());
        // The key stops here even when nothing was chosen, so neither the box nor the dialog acts
        // on it as well.
        return true;
    }

private:
    PatternView *view_;
};
} // namespace

PatternBook::PatternBook(const QString &templatesFolder, const QString &folder, Commands commands, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::WindowMaximizeButtonHint),
      commands_(std::move(commands))
{
    setObjectName(QStringLiteral("PatternBook"));
    setWindowTitle(text8("ﾊﾟﾀｰﾝ帳"));
    setWindowIcon(programIcon("vice"));
    setModal(false);
    setFont(layoutFont("ＭＳ Ｐゴシック", 9));

    lblFOLDER = new QLabel(text8("ﾌｫﾙﾀﾞ:"), this);
    txtFOLDER = new QLineEdit(this);
    txtFOLDER->setReadOnly(true);
    cmdFOLDER = new QPushButton(text8("変更(&C)..."), this);
    lblFILTER = new QLabel(text8("絞り込み(&F):"), this);
    txtFILTER = new QLineEdit(this);
    txtFILTER->setClearButtonEnabled(true);
    txtFILTER->setPlaceholderText(text8("名前の一部"));
    lblFILTER->setBuddy(txtFILTER);
    chkTEMPLATES = new QCheckBox(text8("ﾃﾝﾌﾟﾚｰﾄ(&T)"), this);
    // Ticked before the signal is connected further down, so the filter is not told; its own
    // starting state has to agree with the tick.
    chkTEMPLATES->setChecked(true);
    lblORDER = new QLabel(text8("並べ替え(&S):"), this);
    cboORDER = new QComboBox(this);
    // The order matters: the handler below takes index 1 as by date and any other index as by
    // name.
    cboORDER->addItems({text8("名前順"), text8("日付順（新しい順）")});
    lblORDER->setBuddy(cboORDER);
    lstPATTERNS = new PatternList(this);
    lblPROGRESS = new QLabel(this);
    cmdCLOSE = new QPushButton(text8("閉じる"), this);
    const std::pair<QWidget *, const char *> named[] = {
        {lblFOLDER, "lblFOLDER"},     {txtFOLDER, "txtFOLDER"}, {cmdFOLDER, "cmdFOLDER"},
        {lblFILTER, "lblFILTER"},     {txtFILTER, "txtFILTER"}, {chkTEMPLATES, "chkTEMPLATES"},
        {lblORDER, "lblORDER"},       {cboORDER, "cboORDER"},   {lstPATTERNS, "lstPATTERNS"},
        {lblPROGRESS, "lblPROGRESS"}, {cmdCLOSE, "cmdCLOSE"}};
    for (const auto &[w, name] : named)
        w->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the list and the filter box, never to a button.
    for (QPushButton *b : {cmdFOLDER, cmdCLOSE})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(lblFOLDER, 0, 0);
    grid->addWidget(txtFOLDER, 0, 1, 1, 3);
    grid->addWidget(cmdFOLDER, 0, 4);
    grid->addWidget(lblFILTER, 1, 0);
    grid->addWidget(txtFILTER, 1, 1);
    grid->addWidget(chkTEMPLATES, 1, 2);
    grid->addWidget(lblORDER, 1, 3, Qt::AlignRight);
    grid->addWidget(cboORDER, 1, 4);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblPROGRESS, 1);
    bottom->addWidget(cmdCLOSE);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lstPATTERNS, 1);
    layout->addLayout(bottom);
    // Five thumbnails across, three rows down; the window may be made larger.
    resize(twipsToPixels(12000), twipsToPixels(9000));
    setMinimumSize(twipsToPixels(6000), twipsToPixels(4500));

    new FilterKeys(txtFILTER, lstPATTERNS->view());
    connect(txtFILTER, &QLineEdit::textChanged, lstPATTERNS->filter(), &PatternFilter::setText);
    connect(cboORDER, &QComboBox::currentIndexChanged, this, [this](int i) {
        lstPATTERNS->filter()->setOrder(i == 1 ? PatternFilter::Order::Date : PatternFilter::Order::Name);
    });
    connect(chkTEMPLATES, &QCheckBox::toggled, lstPATTERNS->filter(), &PatternFilter::setTemplatesShown);
    connect(cmdFOLDER, &QPushButton::clicked, this, &PatternBook::changeFolder);
    connect(cmdCLOSE, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstPATTERNS, &PatternList::chosen, this,
            [this](const QString &path, bool isTemplate) { open(path, isTemplate, false); });
    connect(lstPATTERNS->view(), &PatternView::menuAsked, this, &PatternBook::showMenu);
    connect(lstPATTERNS, &PatternList::progressChanged, this, &PatternBook::showProgress);

    // Folders are set after the connections, so that progress signalled while they are being read
    // reaches showProgress.
    lstPATTERNS->setTemplatesFolder(templatesFolder);
    lstPATTERNS->setFolder(folder);
    txtFOLDER->setText(shownText(QDir::toNativeSeparators(lstPATTERNS->folder())));
    txtFILTER->setFocus();
    CENTERFORM(this);
}

void PatternBook::refresh() { lstPATTERNS->refresh(); }

void PatternBook::open(const QString &path, bool isTemplate, bool asCopy)
{
    // A template is never opened as itself: saving it asks for a name.
    const bool copy = asCopy || isTemplate;
    // Asking for a copy and choosing a template both lead to openCopy; just a design of the user's
    // own, opened plainly, goes to open.
    const auto &command = copy ? commands_.openCopy : commands_.open;
    // A command that returns false leaves the window up for another choice. Hiding it keeps the
    // list and the filter as they are for the next showing.
    if (command && command(path))
        hide();
}

void PatternBook::showMenu(const QModelIndex &index, const QPoint &at)
{
    const QString path = index.data(PatternModel::PathRole).toString();
    const bool isTemplate = index.data(PatternModel::TemplateRole).toBool();
    // popup returns while the menu is still open, so the menu cannot be a local object. It is kept
    // in menu_ and deleted when the next one is asked for.
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mnuPATTERN"));
    QAction *open = menu_->addAction(text8("開く(&O)"));
    QAction *copy = menu_->addAction(text8("ｺﾋﾟｰとして開く(&C)"));
    menu_->addSeparator();
    QAction *folder = menu_->addAction(text8("ﾌｫﾙﾀﾞを表示(&F)"));
    menu_->setDefaultAction(open);
    // The path is captured by value, since the index may no longer be valid by the time an entry
    // is picked. The local action named open hides the method, hence this->.
    connect(open, &QAction::triggered, this, [this, path, isTemplate] { this->open(path, isTemplate, false); });
    connect(copy, &QAction::triggered, this, [this, path, isTemplate] { this->open(path, isTemplate, true); });
    connect(folder, &QAction::triggered, this, [this, path] {
        if (commands_.showFolder)
            commands_.showFolder(QFileInfo(path).absolutePath());
    });
    menu_->popup(at);
}

void PatternBook::changeFolder()
{
    if (!commands_.chooseFolder)
        return;
    const std::optional<QString> chosen = commands_.chooseFolder(lstPATTERNS->folder());
    // No value means that no folder was picked, and the list stays as it was.
    if (!chosen)
        return;
    lstPATTERNS->setFolder(*chosen);
    // The text and the callback both use the folder as the list now holds it, not the value that
    // was picked.
    txtFOLDER->setText(shownText(QDir::toNativeSeparators(lstPATTERNS->folder())));
    if (commands_.folderChosen)
        commands_.folderChosen(lstPATTERNS->folder());
}

void PatternBook::showProgress()
{
    const PatternModel *m = lstPATTERNS->model();
    // Damaged files count as done, or the total would never be reached. With 12 files, 9 drawn and
    // 1 damaged, the line reads 10 / 12.
    const int total = m->rowCount(), done = m->drawnCount() + m->damagedCount();
    QString line;
    // The order of the tests matters. Counts mean nothing until the folder has been read, and the
    // missing folder is named once the remaining thumbnails, then counted as templates, are
    // finished. Otherwise the total is split: 12 files with 8 from the folder give 8 designs and 4
    // templates.
    if (!lstPATTERNS->listed())
        line = text8("ﾌｫﾙﾀﾞを読んでいます...");
    else if (done < total)
        line = text8("ｻﾑﾈｲﾙを作成中 %1 / %2").arg(done).arg(total);
    else if (!lstPATTERNS->folder().isEmpty() && !QFileInfo(lstPATTERNS->folder()).isDir())
        line = text8("ﾌｫﾙﾀﾞがありません (ﾃﾝﾌﾟﾚｰﾄ %1 個)").arg(total);
    else
        line = text8("ﾃﾞｻﾞｲﾝ %1 個、ﾃﾝﾌﾟﾚｰﾄ %2 個").arg(m->folderCount()).arg(total - m->folderCount());
    // Added to whichever line was picked, so damaged files show while thumbnails are still being
    // made.
    if (m->damagedCount() > 0)
        line += text8("、開けないﾌｧｲﾙ %1 個").arg(m->damagedCount());
    lblPROGRESS->setText(line);
}
