// The template chooser and the pattern book, driven as a user drives them:
// thumbnails drawn off the window's thread and kept in the desktop's
// thumbnail cache once a file version, the filter as one types, the order,
// Enter, double-clicks and the context menu, a damaged file, a folder
// chosen and remembered, and a folder of a thousand designs that never
// holds the window up.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <utime.h>

#include "core/design/DesignFile.h"
#include "core/export/ThumbnailCache.h"
#include "core/files/FileIdentity.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/Program.h"
#include "support/WindowFixtures.h"
#include "ui/design/ActiveDesign.h"
#include "ui/design/FOOK.h"
#include "ui/patterns/PatternBook.h"
#include "ui/patterns/PatternCommands.h"
#include "ui/patterns/PatternList.h"
#include "ui/patterns/PatternView.h"
#include "ui/patterns/TemplateChooser.h"
#include "ui/platform/CommonDialog.h"
#include "ui/platform/FolderDialog.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"

#ifndef QUOBRINT_PATTERNS_SOURCE
#error "the build names the templates' folder"
#endif

// What the desktop's shared thumbnail cache does, where the system keeps one.
#define NEEDS_THUMBNAIL_CACHE()                                                              \
    do {                                                                                     \
        if (thumbnailCacheFolder().isEmpty())                                                \
            QSKIP("this system keeps no shared thumbnail cache (Windows): drawn each time"); \
    } while (false)

namespace {
const QString kBook = QStringLiteral("ﾊﾟﾀｰﾝ帳(&B)...");
const QString kNewFromTemplate = QStringLiteral("ﾃﾝﾌﾟﾚｰﾄから新規作成(&M)...");
const char *const kTemplates[] = {"adams", "woolly-bugger", "zebra-midge", "black-gnat"};
const QString kAdams = QStringLiteral("アダムス (Adams)");
const QString kZebra = QStringLiteral("ゼブラミッジ (Zebra Midge)");

// Where the desktop opens a folder shown: taken here instead.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    Q_INVOKABLE void openUrl(const QUrl &url) { opened << url; }
};

void setMtime(const QString &path, qint64 seconds)
{
    utimbuf times{time_t(seconds), time_t(seconds)}; // not const: mingw's utime takes it so
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
}


// A design of a few steps, a little different for each number.
std::vector<STEPREC> someSteps(int n)
{
    const int16_t shift = int16_t((n * 37) % 400);
    std::vector<STEPREC> steps{stepRecord({2, 1500, 1500, int16_t(5 + n % 20), int16_t(5 + n % 15),
                                           int16_t(60 + n % 90), 120, 80, int16_t(n % 256), 0, int16_t(3 + n % 20)}),
                               stepRecord({1, 1500, int16_t(1380 - n % 60), int16_t(2700 + shift), 1620, 0, 60,
                                           int16_t(n % 200), 40, int16_t(n % 4), 0})};
    for (int i = 0; i < 24; ++i)
        steps.push_back(stepRecord({0, int16_t(1500 + i * 60), 1200, int16_t(1600 + i * 60), 1800, 0, 30,
                                    int16_t(i * 9), 30, int16_t(5 + i % 30), int16_t(1 + i % 5)}));
    return steps;
}

QStringList labels(const PatternList *list)
{
    QStringList shown;
    const QAbstractItemModel *m = list->view()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        shown << m->index(r, 0).data(PatternModel::LabelRole).toString();
    return shown;
}

bool everyDrawn(const PatternList *list)
{
    return list->listed() && list->model()->drawnCount() + list->model()->damagedCount() == list->model()->rowCount();
}

bool waitDrawn(const PatternList *list)
{
    return QTest::qWaitFor([list] { return everyDrawn(list); }, 120000);
}

QModelIndex itemLabelled(const PatternList *list, const QString &label)
{
    const QAbstractItemModel *m = list->view()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data(PatternModel::LabelRole).toString() == label)
            return m->index(r, 0);
    return QModelIndex();
}

QPoint centreOf(const PatternList *list, const QModelIndex &index)
{
    list->view()->scrollTo(index);
    return list->view()->visualRect(index).center();
}

void doubleClick(const PatternList *list, const QModelIndex &index)
{
    const QPoint at = centreOf(list, index);
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->view()->viewport(), Qt::LeftButton, {}, at);
}

void pressEnterOn(const PatternList *list, const QModelIndex &index)
{
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, centreOf(list, index));
    QTest::keyClick(list->view(), Qt::Key_Return);
}

// What the input method hands over when Japanese is typed.
void typeJapanese(QLineEdit *box, const QString &text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(box, &typed);
}
} // namespace

class TestPatternBook : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theChooserOpensATemplateAsANewDesign_data();
    void theChooserOpensATemplateAsANewDesign();
    void theChooserCancelledOpensNothing();
    void theChoosersThumbnailsAreTheCaches();
    void aTallThumbnailFitsItsPlace();
    void theBookShowsTheTemplatesThenTheFolder();
    void theFilterFollowsTheTyping_data();
    void theFilterFollowsTheTyping();
    void byNameOrByDate();
    void enterOrADoubleClickOpens_data();
    void enterOrADoubleClickOpens();
    void theContextMenu_data();
    void theContextMenu();
    void aDamagedFileTellsWhy();
    void theFolderChosenIsRemembered();
    void theDocumentsFolderAtFirst();
    void drawnOnceAFileVersion();
    void aStoredThumbnailNeedsOnlyTheHeader();
    void aThousandDesignsNeverHoldTheWindow();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    void startProgram(const QString &folder);
    PatternBook *openBook();
    int openWindows() const { return int(program_->openDesigns().size()); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<RunningProgram> program_;
    QByteArray oldCache_;
    bool hadCache_ = false;
};

void TestPatternBook::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    hadCache_ = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    oldCache_ = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(path("cache")));
    QVERIFY(QDir().mkpath(path("templates")));
    for (const char *t : kTemplates)
        QVERIFY(QFile::copy(QStringLiteral(QUOBRINT_PATTERNS_SOURCE "/%1.qrw").arg(t),
                            path(QStringLiteral("templates/%1.qrw").arg(t))));
    setTemplatesFolderForTests(path("templates"));
    // The folder: two named designs, one never named, one damaged.
    QVERIFY(!writeDesignFile(path("flies/caddis.qrw"), QStringLiteral("エルク"), someSteps(1)).isEmpty());
    QVERIFY(!writeDesignFile(path("flies/bugger.qrw"), QStringLiteral("Bugger olive"), someSteps(2), 1).isEmpty());
    QVERIFY(!writeDesignFile(path("flies/fly-3.qrw"), QStringLiteral("無題:0"), someSteps(3)).isEmpty());
    writeAll(path("flies/broken.qrw"), "QRW1 and then nothing a design file holds");
    writeAll(path("flies/notes.txt"), "not a design");
    setMtime(path("flies/caddis.qrw"), 1700000300);
    setMtime(path("flies/bugger.qrw"), 1700000100);
    setMtime(path("flies/fly-3.qrw"), 1700000200);
    setMtime(path("flies/broken.qrw"), 1700000000);
    startProgram(path("flies"));
}

void TestPatternBook::startProgram(const QString &folder)
{
    program_.reset();
    QByteArray settings;
    if (!folder.isEmpty())
        settings = "[PatternBook]\r\nFolder=" + QFile::encodeName(folder) + "\r\n";
    program_ = std::make_unique<RunningProgram>(settings);
}

void TestPatternBook::cleanup()
{
    program_.reset();
    setTemplatesFolderForTests(QString());
    setFolderDialogHook(nullptr);
    CommonDialog::setHook(nullptr);
    if (hadCache_)
        qputenv("XDG_CACHE_HOME", oldCache_);
    else
        qunsetenv("XDG_CACHE_HOME");
    dir_.reset();
}

PatternBook *TestPatternBook::openBook()
{
    menuItem(kBook)->trigger();
    auto *book = mainFormWidget()->findChild<PatternBook *>();
    if (!book || !book->isVisible() || !waitDrawn(book->lstPATTERNS))
        return nullptr;
    return book;
}

void TestPatternBook::theChooserOpensATemplateAsANewDesign_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a double-click") << "double-click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("the open button") << "button";
}

void TestPatternBook::theChooserOpensATemplateAsANewDesign()
{
    QFETCH(QString, how);
    const QString file = path("templates/zebra-midge.qrw");
    const QByteArray bytes = readAll(file);
    const QDateTime modified = QFileInfo(file).lastModified();
    const int before = openWindows();
    QVERIFY(runModal([] { menuItem(kNewFromTemplate)->trigger(); },
                     [&](QDialog *d) {
                         auto *chooser = qobject_cast<TemplateChooser *>(d);
                         QVERIFY(chooser);
                         QVERIFY(waitDrawn(chooser->lstTEMPLATES));
                         const QModelIndex zebra = itemLabelled(chooser->lstTEMPLATES, kZebra);
                         QVERIFY(zebra.isValid());
                         if (how == "double-click") {
                             doubleClick(chooser->lstTEMPLATES, zebra);
                         } else if (how == "enter") {
                             pressEnterOn(chooser->lstTEMPLATES, zebra);
                         } else {
                             QTest::mouseClick(chooser->lstTEMPLATES->view()->viewport(), Qt::LeftButton, {},
                                               centreOf(chooser->lstTEMPLATES, zebra));
                             QTest::mouseClick(chooser->Command1, Qt::LeftButton);
                         }
                         QVERIFY(!chooser->isVisible());
                     }));

    // A new design, the template's, belonging to no file.
    QCOMPARE(openWindows(), before + 1);
    FOOK *window = activeDesign();
    QVERIFY(window);
    DesignData expected;
    QVERIFY(readDesignFile(file, expected));
    QCOMPARE(window->Text1->text(), kZebra);
    QCOMPARE(window->lblFILENAME->text(), QString());
    QCOMPARE(stepListCount(window), int(expected.steps.size()));
    QVERIFY(window->isChanged());

    // Saving asks for a name, as for any design without a file; the
    // template stays as it was.
    const QString saved = path("my-midge.qrw");
    QStringList asked;
    CommonDialog::setHook([&](CommonDialog::Mode mode, const CommonDialog &dialog) {
        asked << QString::number(int(mode)) + QLatin1Char('|') + dialog.DialogTitle;
        return std::optional<QString>(saved);
    });
    menuItem(QStringLiteral("ﾃﾞｻﾞｲﾝの上書き保存(&S)"))->trigger();
    QVERIFY(program_->messages.empty());
    QCOMPARE(asked,
             QStringList{QString::number(int(CommonDialog::Mode::Save)) + QStringLiteral("|名前を付けてﾃﾞｻﾞｲﾝの保存")});
    QCOMPARE(window->lblFILENAME->text(), saved);
    QCOMPARE(readAll(saved), bytes);
    QCOMPARE(readAll(file), bytes);
    QCOMPARE(QFileInfo(file).lastModified(), modified);
}

void TestPatternBook::theChooserCancelledOpensNothing()
{
    const int before = openWindows();
    for (const bool escape : {true, false}) {
        QVERIFY(runModal([] { menuItem(kNewFromTemplate)->trigger(); },
                         [&](QDialog *d) {
                             auto *chooser = qobject_cast<TemplateChooser *>(d);
                             QVERIFY(waitDrawn(chooser->lstTEMPLATES));
                             if (escape)
                                 QTest::keyClick(chooser->lstTEMPLATES->view(), Qt::Key_Escape);
                             else
                                 QTest::mouseClick(chooser->Command2, Qt::LeftButton);
                             QVERIFY(!chooser->isVisible());
                         }));
        QCOMPARE(openWindows(), before);
    }
    QVERIFY(program_->messages.empty());
}

void TestPatternBook::theChoosersThumbnailsAreTheCaches()
{
    writeAll(path("templates/damaged.qrw"), "QRW10\r\n\x05");
    QVERIFY(runModal(
        [] { menuItem(kNewFromTemplate)->trigger(); },
        [&](QDialog *d) {
            auto *chooser = qobject_cast<TemplateChooser *>(d);
            QVERIFY(waitDrawn(chooser->lstTEMPLATES));
            const PatternList *list = chooser->lstTEMPLATES;
            QCOMPARE(list->model()->rowCount(), 5);
            QCOMPARE(list->model()->drawnCount(), 4);
            QCOMPARE(list->model()->damagedCount(), 1);
            for (const char *t : kTemplates) {
                const QString file = path(QStringLiteral("templates/%1.qrw").arg(t));
                DesignData design;
                QVERIFY(readDesignFile(file, design));
                const QModelIndex i = itemLabelled(list, design.name);
                QVERIFY2(i.isValid(), t);
                // Each picture of the same size, the thumbnail in its middle
                // as the cache holds it, the rest clear: the names stand in
                // line under flies short and tall.
                const QImage shown =
                    i.data(Qt::DecorationRole).value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32);
                QCOMPARE(shown.size(), PatternModel::iconSize());
                if (thumbnailCacheFolder().isEmpty())
                    continue; // Windows keeps no shared cache: drawn each time
                // Each thumbnail shown is the one the cache holds for its file.
                const QImage cached = QImage(thumbnailPath(thumbnailUri(file), ThumbnailFolder::Normal));
                QCOMPARE(cached.text("Thumb::URI"), QString::fromLatin1(thumbnailUri(file)));
                QCOMPARE(cached.text("Thumb::MTime"),
                         QString::number(QFileInfo(file).lastModified().toSecsSinceEpoch()));
                const QRect middle(QPoint((shown.width() - cached.width()) / 2, (shown.height() - cached.height()) / 2),
                                   cached.size());
                QCOMPARE(shown.copy(middle), cached.convertToFormat(QImage::Format_ARGB32));
                QCOMPARE(qAlpha(shown.pixel(middle.left(), middle.top() - 1)), 0);
            }
            const QModelIndex bad = itemLabelled(list, QStringLiteral("damaged"));
            QVERIFY(bad.data(Qt::ToolTipRole).toString().contains(QStringLiteral("開けません")));
        }));
}

void TestPatternBook::aTallThumbnailFitsItsPlace()
{
    NEEDS_THUMBNAIL_CACHE();
    // Another program left a square thumbnail of this version in the
    // shared cache: it is shown whole, made smaller to the item's height.
    const QString file = path("flies/caddis.qrw");
    QImage square(128, 128, QImage::Format_ARGB32);
    square.fill(QColor(20, 120, 40));
    QVERIFY(storeThumbnail(*thumbnailSource(file), ThumbnailFolder::Normal, square));
    PatternBook *book = openBook();
    QVERIFY(book);
    const QModelIndex caddis = itemLabelled(book->lstPATTERNS, QStringLiteral("エルク"));
    const QImage shown = caddis.data(Qt::DecorationRole).value<QPixmap>().toImage();
    const int side = PatternModel::iconSize().height();
    QCOMPARE(shown.size(), PatternModel::iconSize());
    const int left = (shown.width() - side) / 2;
    for (const QPoint at : {QPoint(left, 0), QPoint(left + side - 1, side - 1), QPoint(shown.width() / 2, side / 2)})
        QCOMPARE(shown.pixelColor(at), QColor(20, 120, 40));
    for (const QPoint at : {QPoint(left - 1, side / 2), QPoint(left + side, side / 2)})
        QCOMPARE(shown.pixelColor(at).alpha(), 0);
}

void TestPatternBook::theBookShowsTheTemplatesThenTheFolder()
{
    PatternBook *book = openBook();
    QVERIFY(book);
    // The templates by name, then the folder's designs; the design never
    // named by its file's name.
    QCOMPARE(labels(book->lstPATTERNS),
             (QStringList{kAdams, QStringLiteral("ウーリーバガー (Woolly Bugger)"), kZebra,
                          QStringLiteral("ブラックナット (Black Gnat)"), QStringLiteral("broken"),
                          QStringLiteral("Bugger olive"), QStringLiteral("fly-3"), QStringLiteral("エルク")}));
    QCOMPARE(book->lblPROGRESS->text(), QStringLiteral("ﾃﾞｻﾞｲﾝ 4 個、ﾃﾝﾌﾟﾚｰﾄ 4 個、開けないﾌｧｲﾙ 1 個"));
    QCOMPARE(book->txtFOLDER->text(), QDir::toNativeSeparators(path("flies")));
    // A template's English name goes on a line of its own.
    QCOMPARE(book->lstPATTERNS->view()->model()->index(0, 0).data().toString(), QStringLiteral("アダムス\n(Adams)"));
}

void TestPatternBook::theFilterFollowsTheTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("japanese"); // through the input method
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("letters") << "bugger" << false
                             << QStringList{QStringLiteral("ウーリーバガー (Woolly Bugger)"),
                                            QStringLiteral("Bugger olive")};
    QTest::newRow("capitals") << "ZEBRA" << false << QStringList{kZebra};
    QTest::newRow("a file's name") << "fly-3" << false << QStringList{QStringLiteral("fly-3")};
    QTest::newRow("half-width kana") << QStringLiteral("ｳｰﾘｰ") << true
                                     << QStringList{QStringLiteral("ウーリーバガー (Woolly Bugger)")};
    QTest::newRow("hiragana") << QStringLiteral("えるく") << true << QStringList{QStringLiteral("エルク")};
    QTest::newRow("nothing") << "salmon" << false << QStringList{};
}

void TestPatternBook::theFilterFollowsTheTyping()
{
    QFETCH(QString, typed);
    QFETCH(bool, japanese);
    QFETCH(QStringList, shown);
    PatternBook *book = openBook();
    QVERIFY(book);
    const QStringList all = labels(book->lstPATTERNS);
    book->txtFILTER->setFocus();
    if (japanese)
        typeJapanese(book->txtFILTER, typed);
    else
        QTest::keyClicks(book->txtFILTER, typed);
    QCOMPARE(labels(book->lstPATTERNS), shown);
    // Cleared with the keyboard, everything is back.
    book->txtFILTER->selectAll();
    QTest::keyClick(book->txtFILTER, Qt::Key_Backspace);
    QCOMPARE(labels(book->lstPATTERNS), all);
}

void TestPatternBook::byNameOrByDate()
{
    PatternBook *book = openBook();
    QVERIFY(book);
    book->cboORDER->setFocus();
    QTest::keyClick(book->cboORDER, Qt::Key_Down);
    QCOMPARE(book->cboORDER->currentIndex(), 1);
    // The templates still first, by name; the folder's newest first.
    QCOMPARE(labels(book->lstPATTERNS).mid(4), (QStringList{QStringLiteral("エルク"), QStringLiteral("fly-3"),
                                                            QStringLiteral("Bugger olive"), QStringLiteral("broken")}));
    QCOMPARE(labels(book->lstPATTERNS).first(), kAdams);
    // Without the templates, the folder alone.
    QTest::mouseClick(book->chkTEMPLATES, Qt::LeftButton);
    QCOMPARE(labels(book->lstPATTERNS), (QStringList{QStringLiteral("エルク"), QStringLiteral("fly-3"),
                                                     QStringLiteral("Bugger olive"), QStringLiteral("broken")}));
}

void TestPatternBook::enterOrADoubleClickOpens_data()
{
    QTest::addColumn<bool>("enter");
    QTest::newRow("Enter") << true;
    QTest::newRow("a double-click") << false;
}

void TestPatternBook::enterOrADoubleClickOpens()
{
    QFETCH(bool, enter);
    const auto choose = [enter](const PatternList *list, const QModelIndex &i) {
        if (enter)
            pressEnterOn(list, i);
        else
            doubleClick(list, i);
    };
    PatternBook *book = openBook();
    QVERIFY(book);
    const int before = openWindows();
    choose(book->lstPATTERNS, itemLabelled(book->lstPATTERNS, QStringLiteral("エルク")));
    // Opened as itself, the book out of the way.
    QCOMPARE(openWindows(), before + 1);
    FOOK *caddis = activeDesign();
    QCOMPARE(caddis->lblFILENAME->text(), path("flies/caddis.qrw"));
    QVERIFY(!caddis->isChanged());
    QVERIFY(!book->isVisible());

    // Another window in front; the same file chosen again comes to the front.
    menuItem(QStringLiteral("新規ﾃﾞｻﾞｲﾝ(&N)"))->trigger();
    QVERIFY(activeDesign() != caddis);
    book = openBook();
    QVERIFY(book);
    choose(book->lstPATTERNS, itemLabelled(book->lstPATTERNS, QStringLiteral("エルク")));
    QCOMPARE(openWindows(), before + 2);
    QCOMPARE(activeDesign(), caddis);

    // A template opens as a new design, never as itself.
    book = openBook();
    QVERIFY(book);
    choose(book->lstPATTERNS, itemLabelled(book->lstPATTERNS, kAdams));
    QCOMPARE(openWindows(), before + 3);
    QCOMPARE(activeDesign()->Text1->text(), kAdams);
    QCOMPARE(activeDesign()->lblFILENAME->text(), QString());
    QVERIFY(program_->messages.empty());
}

void TestPatternBook::theContextMenu_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("menuKey"); // the keyboard's menu key rather than the mouse
    QTest::addColumn<int>("letter");   // the item's access key
    QTest::addColumn<QString>("expect");
    QTest::newRow("open") << "Bugger olive" << false << int(Qt::Key_O) << "itself";
    QTest::newRow("open as a copy") << "Bugger olive" << true << int(Qt::Key_C) << "copy";
    QTest::newRow("a template as a copy") << kAdams << false << int(Qt::Key_C) << "copy";
    QTest::newRow("show the folder") << "fly-3" << false << int(Qt::Key_F) << "folder";
    QTest::newRow("a template's folder") << kZebra << true << int(Qt::Key_F) << "templates";
}

void TestPatternBook::theContextMenu()
{
    QFETCH(QString, label);
    QFETCH(bool, menuKey);
    QFETCH(int, letter);
    QFETCH(QString, expect);
    UrlCatcher desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "openUrl");
    PatternBook *book = openBook();
    QVERIFY(book);
    const int before = openWindows();
    const PatternList *list = book->lstPATTERNS;
    const QModelIndex item = itemLabelled(list, label);
    const QString file = item.data(PatternModel::PathRole).toString();
    if (menuKey) {
        QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, centreOf(list, item));
        QTest::keyClick(list->view(), Qt::Key_Menu);
    } else {
        const QPoint at = centreOf(list, item);
        QContextMenuEvent right(QContextMenuEvent::Mouse, at, list->view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->view()->viewport(), &right);
    }
    QMenu *menu = book->menu();
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(menu->actions().size(), 4); // with the separator
    QTest::keyClick(menu, Qt::Key(letter));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    if (expect == "itself" || expect == "copy") {
        QCOMPARE(openWindows(), before + 1);
        DesignData d;
        QVERIFY(readDesignFile(file, d));
        QCOMPARE(activeDesign()->Text1->text(), d.name);
        QCOMPARE(stepListCount(activeDesign()), int(d.steps.size()));
        QCOMPARE(activeDesign()->lblFILENAME->text(), expect == "itself" ? file : QString());
        QCOMPARE(activeDesign()->isChanged(), expect == "copy");
        QVERIFY(desktop.opened.isEmpty());
    } else {
        QCOMPARE(openWindows(), before);
        QCOMPARE(desktop.opened,
                 QList<QUrl>{QUrl::fromLocalFile(expect == "folder" ? path("flies") : path("templates"))});
        QVERIFY(book->isVisible());
    }
}

void TestPatternBook::aDamagedFileTellsWhy()
{
    PatternBook *book = openBook();
    QVERIFY(book);
    const PatternList *list = book->lstPATTERNS;
    const QModelIndex broken = itemLabelled(list, QStringLiteral("broken"));
    QCOMPARE(broken.data(PatternModel::StateRole).toInt(), int(PatternModel::State::Damaged));
    const QString tip = broken.data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(QStringLiteral("開けません: 指定のﾌｧｲﾙはこのｱﾌﾟﾘｹｰｼｮﾝのﾌｧｲﾙではありません")),
             qPrintable(tip));
    QVERIFY(broken.data(Qt::DecorationRole).value<QPixmap>().toImage() != QImage());
    // The others drew all the same.
    QCOMPARE(list->model()->drawnCount(), list->model()->rowCount() - 1);
    // Opened, it says why, as the open command does, and opens nothing.
    const int before = openWindows();
    pressEnterOn(list, broken);
    QCOMPARE(openWindows(), before);
    QCOMPARE(program_->messages.size(), std::size_t(1));
    QCOMPARE(program_->messages[0].text, QStringLiteral("指定のﾌｧｲﾙはこのｱﾌﾟﾘｹｰｼｮﾝのﾌｧｲﾙではありません"));
}

void TestPatternBook::theFolderChosenIsRemembered()
{
    QVERIFY(!writeDesignFile(path("other flies/olive.qrw"), QStringLiteral("オリーブ"), someSteps(7)).isEmpty());
    QStringList asked;
    setFolderDialogHook([&](const QString &title, const QString &start) {
        asked << title + QLatin1Char('|') + start;
        return std::optional<QString>(path("other flies"));
    });
    PatternBook *book = openBook();
    QVERIFY(book);
    QTest::mouseClick(book->cmdFOLDER, Qt::LeftButton);
    QCOMPARE(asked, QStringList{QStringLiteral("ﾊﾟﾀｰﾝ帳のﾌｫﾙﾀﾞ|") + path("flies")});
    QVERIFY(waitDrawn(book->lstPATTERNS));
    QCOMPARE(labels(book->lstPATTERNS).mid(4), QStringList{QStringLiteral("オリーブ")});
    QCOMPARE(book->txtFOLDER->text(), QDir::toNativeSeparators(path("other flies")));
    // Kept in a section of its own, and shown at the next start.
    QVERIFY(
        readAll(program_->settingsPath()).contains("[PatternBook]\r\nFolder=" + QFile::encodeName(path("other flies"))));
    program_->restart();
    book = openBook();
    QVERIFY(book);
    QCOMPARE(labels(book->lstPATTERNS).mid(4), QStringList{QStringLiteral("オリーブ")});
    // Cancelled, the folder stays.
    setFolderDialogHook([](const QString &, const QString &) { return std::optional<QString>(); });
    QTest::mouseClick(book->cmdFOLDER, Qt::LeftButton);
    QCOMPARE(book->txtFOLDER->text(), QDir::toNativeSeparators(path("other flies")));
}

void TestPatternBook::theDocumentsFolderAtFirst()
{
    startProgram(QString());
    QCOMPARE(patternBookFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    menuItem(kBook)->trigger();
    auto *book = mainFormWidget()->findChild<PatternBook *>();
    QVERIFY(book);
    QCOMPARE(book->txtFOLDER->text(), QDir::toNativeSeparators(QDir::cleanPath(
                                          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))));
}

void TestPatternBook::drawnOnceAFileVersion()
{
    NEEDS_THUMBNAIL_CACHE();
    PatternBook *book = openBook();
    QVERIFY(book);
    // Which file each thumbnail is, as the system tells files apart.
    QMap<QString, std::optional<std::pair<quint64, quint64>>> stored;
    for (const QString &name : QStringList{"caddis.qrw", "bugger.qrw", "fly-3.qrw"}) {
        const QString entry = thumbnailPath(thumbnailUri(path("flies/" + name)), ThumbnailFolder::Normal);
        stored.insert(name, fileIdentity(entry));
        QVERIFY2(stored.value(name), qPrintable(name));
    }
    // Nothing is stored for a file that cannot be read.
    QVERIFY(!QFileInfo::exists(thumbnailPath(thumbnailUri(path("flies/broken.qrw")), ThumbnailFolder::Normal)));

    // Shown again, nothing is drawn again; a file changed is.
    book->reject();
    QVERIFY(!writeDesignFile(path("flies/bugger.qrw"), QStringLiteral("Bugger olive"), someSteps(9), 1).isEmpty());
    setMtime(path("flies/bugger.qrw"), 1700000500);
    book = openBook();
    QVERIFY(book);
    // Every other thumbnail, the templates' too, came from the cache (the
    // changed one may have as well, stored by a drawing the listing's
    // arrival made stale).
    const PatternModel *model = book->lstPATTERNS->model();
    QCOMPARE(model->drawnCount(), 7);
    QVERIFY2(model->cachedCount() >= 6, qPrintable(QString::number(model->cachedCount())));
    for (auto s = stored.begin(); s != stored.end(); ++s) {
        const QString file = path("flies/" + s.key());
        const QString entry = thumbnailPath(thumbnailUri(file), ThumbnailFolder::Normal);
        if (s.key() == "bugger.qrw")
            QVERIFY(fileIdentity(entry) != s.value());
        else
            QVERIFY(fileIdentity(entry) == s.value());
        QCOMPARE(QImage(entry).text("Thumb::MTime"),
                 QString::number(QFileInfo(file).lastModified().toSecsSinceEpoch()));
    }
}

void TestPatternBook::aStoredThumbnailNeedsOnlyTheHeader()
{
    NEEDS_THUMBNAIL_CACHE();
    PatternBook *book = openBook();
    QVERIFY(book);
    book->reject();
    // Everything after each template's name spoilt, its size and time kept:
    // only a reader that goes past the header can tell. The templates hold
    // recipes, so this is the second version's header.
    QStringList names;
    for (const char *t : kTemplates) {
        const QString file = path(QStringLiteral("templates/%1.qrw").arg(t));
        QByteArray bytes = readAll(file);
        QCOMPARE(bytes.left(5), QByteArray("QRW20"));
        DesignData design;
        QVERIFY(readDesignFile(file, design));
        names << design.name;
        const qint64 modified = QFileInfo(file).lastModified().toSecsSinceEpoch();
        const int nameEnd = 11 + (quint8(bytes[7]) | quint8(bytes[8]) << 8);
        bytes.replace(nameEnd, bytes.size() - nameEnd, QByteArray(bytes.size() - nameEnd, '\xff'));
        writeAll(file, bytes);
        setMtime(file, modified);
    }

    book = openBook();
    QVERIFY(book);
    for (const QString &name : names) {
        const QModelIndex item = itemLabelled(book->lstPATTERNS, name);
        QVERIFY2(item.isValid(), qPrintable(name));
        QCOMPARE(item.data(PatternModel::StateRole).toInt(), int(PatternModel::State::Drawn));
    }
    QCOMPARE(book->lstPATTERNS->model()->damagedCount(), 1); // broken.qrw alone
}

void TestPatternBook::aThousandDesignsNeverHoldTheWindow()
{
    constexpr int kDesigns = 1000;
    for (int i = 0; i < kDesigns; ++i)
        QVERIFY(!writeDesignFile(path(QStringLiteral("many/fly %1.qrw").arg(i, 4, 10, QLatin1Char('0'))),
                                 QStringLiteral("毛鉤 %1").arg(i), someSteps(i), i % 5 == 0)
                     .isEmpty());
    writeAll(path("many/fly damaged.qrw"), "QRW10");
    startProgram(path("many"));

    // A timer that asks for the window's thread every 5 ms notes the
    // longest wait, and what the progress line said meanwhile. How long
    // that may be in milliseconds is the benchmark's to say (a loaded
    // machine keeps any thread waiting); here it is a small part of the
    // whole drawing, as no listing, reading or drawing on the window's
    // thread would leave it.
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QStringList lines;
    QPointer<PatternBook> book;
    QTimer tick;
    tick.setInterval(5);
    connect(&tick, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (book && (lines.isEmpty() || lines.back() != book->lblPROGRESS->text()))
            lines << book->lblPROGRESS->text();
    });
    // The order the thumbnails come in.
    QStringList arrived;
    clock.start();
    tick.start();
    menuItem(kBook)->trigger();
    book = mainFormWidget()->findChild<PatternBook *>();
    QVERIFY(book);
    const PatternList *list = book->lstPATTERNS;
    connect(list->model(), &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &from) { arrived << from.data(PatternModel::PathRole).toString(); });
    QVERIFY(QTest::qWaitFor([list] { return list->listed(); }, 60000));
    const QStringList firstScreen = list->view()->visiblePaths();
    // Once the first screen is there, the list scrolled to its end at once:
    // the last screen is drawn next, before the designs in between.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return std::all_of(firstScreen.begin(), firstScreen.end(),
                               [&](const QString &p) { return arrived.contains(p); });
        },
        60000));
    const QString end = path("many/fly 0999.qrw");
    QVERIFY(QTest::qWaitFor(
        [&] {
            list->view()->scrollToBottom();
            return list->view()->visiblePaths().contains(end);
        },
        60000));
    // The screen's report, and so the preference, comes once the events
    // under way are done.
    QCoreApplication::processEvents();
    const QStringList lastScreen = list->view()->visiblePaths();
    const int scrolledAt = int(arrived.size());
    QVERIFY(waitDrawn(list));
    tick.stop();
    longest = std::max(longest, clock.elapsed() - last);

    QCOMPARE(list->model()->rowCount(), kDesigns + 1 + 4);
    QCOMPARE(list->model()->damagedCount(), 1);
    const qint64 whole = clock.elapsed();
    QVERIFY2(longest * 5 < whole,
             qPrintable(QStringLiteral("the window waited %1 ms of %2 ms").arg(longest).arg(whole)));
    // Each screen came first, whatever the rest did meanwhile. A worker
    // the machine keeps waiting may hold one of its designs back however
    // long: fewer than a worker a processor are let through late.
    const int spare = QThread::idealThreadCount();
    QVERIFY(firstScreen.size() >= 10);
    QVERIFY(!lastScreen.contains(firstScreen.first()) && lastScreen.size() >= 10);
    const auto heldBack = [&](const QStringList &screen, int by) {
        return int(std::count_if(screen.begin(), screen.end(), [&](const QString &p) {
            const qsizetype at = arrived.indexOf(p);
            return at < 0 || at >= by;
        }));
    };
    QVERIFY2(heldBack(firstScreen, int(firstScreen.size()) + spare) < spare, qPrintable(arrived.mid(0, 40).join(", ")));
    // After the move, what the workers had in hand or had drawn and not yet
    // handed over comes before the last screen, but not the hundreds of
    // designs that lay between the screens.
    QVERIFY2(arrived.indexOf(path("many/fly 0900.qrw")) > scrolledAt, "drawn before the list moved");
    int seen = 0, by = scrolledAt;
    for (; by < arrived.size() && seen < lastScreen.size() - spare + 1; ++by)
        seen += lastScreen.contains(arrived[by]);
    const int between = by - scrolledAt - seen;
    QVERIFY2(between < 100, qPrintable(QStringLiteral("%1 designs came first").arg(between)));
    // The progress line counted them as they came.
    QVERIFY2(std::any_of(lines.begin(), lines.end(),
                         [](const QString &l) { return l.startsWith(QStringLiteral("ｻﾑﾈｲﾙを作成中 ")); }),
             qPrintable(lines.join(" / ")));
    QCOMPARE(book->lblPROGRESS->text(), QStringLiteral("ﾃﾞｻﾞｲﾝ 1001 個、ﾃﾝﾌﾟﾚｰﾄ 4 個、開けないﾌｧｲﾙ 1 個"));
}

QTEST_MAIN(TestPatternBook)
#include "test_patternbook.moc"
