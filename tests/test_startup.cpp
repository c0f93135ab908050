// The program as it stands right after start-up, its menus, the help viewer,
// and the end of the program when the main window closes.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "ui/app/MainForm.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/FOOK.h"
#include "core/files/DataFiles.h"
#include "ui/platform/HelpViewer.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"
#include "ui/tools/ColorSet.h"
#include "ui/tools/Toolbox.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

// The captions of a menu's items as the user sees them listed ("-" for a line).
QStringList captions(const QList<QAction *> &actions)
{
    QStringList list;
    for (const QAction *a : actions)
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

QMdiSubWindow *frameOf(QWidget *content)
{
    return content ? qobject_cast<QMdiSubWindow *>(content->parentWidget()) : nullptr;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { program = std::make_unique<RunningProgram>(); }
    void cleanup() { program.reset(); }

    void sharedStateAfterStart();
    void windowsAfterStart();
    void menusAsLaidOut();
    void helpWithTheFileMissing();
    void helpFileBesideOrInstalled();
    void helpOpensAtContents();
    void helpTellsEveryMenuKeyAndExportChoice();
    void closingWithNothingChangedEndsAtOnce();
    void commandLineNeedsNoDisplay_data();
    void commandLineNeedsNoDisplay();

private:
    std::unique_ptr<RunningProgram> program;
};

void TestStartup::sharedStateAfterStart()
{
    QCOMPARE(QDir::currentPath(), QDir(QCoreApplication::applicationDirPath()).absolutePath());
    QCOMPARE(int(TOOLNO), 0);
    QCOMPARE((QList<int>{DRAWRGB[0], DRAWRGB[1], DRAWRGB[2]}), (QList<int>{150, 75, 0}));
    QCOMPARE(HACKLEANGLE, 5.0f);
    QCOMPARE(int(HACKLEPITCH), 2);
    QCOMPARE(int(BODYSHAPE), 0);
    QCOMPARE(int(TAILSTYLE), 0);
    QCOMPARE(int(TAILCOUNT), 3);
    QCOMPARE(TAILLENGTH, 100.0f);
    QCOMPARE(TAILUPPER, 30.0f);
    QCOMPARE(TAILLOWER, 30.0f);
    QCOMPARE(TWIPSPERPIXEL, 15.0f);
    // The first board has been painted: grid unit, board size, hook, drag disarmed.
    QCOMPARE(GRIDUNIT, 150.0f);
    QCOMPARE((QList<int>{CANVASSIZE[0], CANVASSIZE[1]}), (QList<int>{4500, 3000}));
    QCOMPARE((QList<double>{SHANKX, SHANKY, BENDY, double(SHANKLEN)}), (QList<double>{10, 10, 13, 12}));
    QCOMPARE(int(DRAGX2), -1);
    QCOMPARE(int(DRAGY2), -1);
    // Slot 0 holds the only design, with no steps; the table has row 0 only.
    QList<int> used;
    for (int16_t s : SLOTUSED)
        used << s;
    QCOMPARE(used, (QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(int(CURDESIGN), 0);
    QCOMPARE(STEPTABLE.lastRow(), 0);
    for (int s = 0; s < SLOTCOUNT; ++s)
        QCOMPARE(int(STEPTABLE.count(s)), 0);
}

void TestStartup::windowsAfterStart()
{
    MAINFORM *m = program->form();
    QVERIFY(m && m->isVisible());
    QCOMPARE(m->windowTitle(), QStringLiteral("Quobrint"));
    QCOMPARE(m->objectName(), QStringLiteral("MAINFORM"));

    // Exactly one design window: "無題:0", current, empty list, white option.
    const QList<FOOK *> designs = program->openDesigns();
    QCOMPARE(designs.size(), 1);
    FOOK *f = designs.first();
    QCOMPARE(f, DESIGNFORM[0]);
    QCOMPARE(f->subWindow()->windowTitle(), u("無題:0"));
    QCOMPARE(f->Text1->text(), u("無題:0"));
    QCOMPARE(f->lblCOUNT->text(), QStringLiteral("0"));
    QCOMPARE(stepListCount(f), 0);
    QVERIFY(f->Option1[0]->isChecked());
    QCOMPARE(program->currentChild(), f->subWindow());
    QVERIFY(!f->subWindow()->isMinimized());

    // The toolbox and colour window wait as icons.
    QVERIFY(frameOf(toolboxWindow()));
    QVERIFY(frameOf(toolboxWindow())->isMinimized());
    QVERIFY(frameOf(colorSetWindow()));
    QVERIFY(frameOf(colorSetWindow())->isMinimized());

    // The toolbar strip shows the start colour and the hackle.
    QCOMPARE(m->pctCOLOR->palette().color(m->pctCOLOR->backgroundRole()), QColor(150, 75, 0));
    QCOMPARE(m->lblOPT->text(), u("ハックル"));
    QCOMPARE(m->Picture1->height(), 23); // 348 twips
    QCOMPARE(m->Picture1->width(), m->centralWidget()->width());

    QVERIFY(m->OVERSAVE_W->isEnabled());
    QVERIFY(m->NAMESAVE_W->isEnabled());
}

void TestStartup::menusAsLaidOut()
{
    MAINFORM *m = program->form();
    QCOMPARE(captions(m->menuBar()->actions()),
             (QStringList{u("ﾌｧｲﾙ(&F)"), u("編集(&E)"), u("ｳｨﾝﾄﾞｳ(&W)"), u("ﾍﾙﾌﾟ(&H)")}));
    QCOMPARE(captions(m->QR_FILE->actions()),
             (QStringList{u("新規ﾃﾞｻﾞｲﾝ(&N)"), u("ﾃﾝﾌﾟﾚｰﾄから新規作成(&M)..."), u("ﾃﾞｻﾞｲﾝを開く(&O)"),
                          u("最近使ったﾌｧｲﾙ"), u("ﾊﾟﾀｰﾝ帳(&B)..."), u("-"), u("ﾃﾞｻﾞｲﾝの上書き保存(&S)"),
                          u("名前を付けてﾃﾞｻﾞｲﾝの保存(&A)"), u("-"), u("ﾃﾞｻﾞｲﾝの画像出力(&E)..."),
                          u("ﾀｲｲﾝｸﾞｼｰﾄの出力(&T)..."), u("印刷(&P)..."), u("-"), u("終了(&X)")}));
    QCOMPARE(captions(m->QR_HELP->actions()), (QStringList{u("目次"), u("-"), u("ﾊﾞｰｼﾞｮﾝ情報")}));

    // The window menu, as it opens: its two items and the keyboard's two,
    // then the child windows in the order they were made, the current one marked.
    m->WIN_SET->popup(QPoint(0, 0));
    const QList<QAction *> items = m->WIN_SET->actions();
    QCOMPARE(captions(items),
             (QStringList{u("重ねて表示(&C)"), u("ｱｲｺﾝの整列(&A)"), u("-"), u("次のｳｨﾝﾄﾞｳ(&N)"), u("閉じる(&L)"),
                          u("-"), u("&1 ツールボックス"), u("&2 色設定"), u("&3 無題:0")}));
    QList<bool> checked;
    for (int i = 6; i < items.size(); ++i)
        checked << items[i]->isChecked();
    QCOMPARE(checked, (QList<bool>{false, false, true}));
    m->WIN_SET->hide();
}

void TestStartup::helpWithTheFileMissing()
{
    // The tests' folder holds no help file.
    const QString path = MAINFORM::helpFilePath();
    QVERIFY(!QFile::exists(path));
    program->form()->QR_HELP_INDEX->trigger();

    HelpViewer *viewer = HelpViewer::of(program->form());
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->isWindow());
    QCOMPARE(viewer->parentWidget(), program->form());
    const QString shown = viewer->browser()->toPlainText();
    QVERIFY2(shown.contains(u("見つかりません")), qPrintable(shown));
    QVERIFY2(shown.contains(path), qPrintable(shown));
    QVERIFY(program->said.isEmpty());

    // The program carries on as before.
    program->form()->NEW_W->trigger();
    QCOMPARE(program->openDesigns().size(), 2);
}

void TestStartup::helpFileBesideOrInstalled()
{
    // A build tree keeps the help file beside the program; an installed
    // program is in bin/ with the file under share/quobrint/. Beside wins.
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("bin") && QDir(root.path()).mkpath("share/quobrint"));
    const QString bin = root.filePath("bin");
    const QString name = QStringLiteral("QUOBRINT.hlp");
    QCOMPARE(programDataFile(bin, name), bin + "/" + name); // in neither: where the message points
    QFile installed(root.filePath("share/quobrint/" + name));
    QVERIFY(installed.open(QIODevice::WriteOnly));
    installed.close();
    QCOMPARE(programDataFile(bin, name), root.filePath("share/quobrint/" + name));
    QFile beside(bin + "/" + name);
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    QCOMPARE(programDataFile(bin, name), bin + "/" + name);
}

void TestStartup::helpOpensAtContents()
{
    const QString doc = QDir(qEnvironmentVariable("QUOBRINT_TEST_DATA")).absoluteFilePath("../../docs/QUOBRINT.hlp");
    QVERIFY2(QFile::exists(doc), qPrintable(doc));
    QVERIFY(WinHelp(program->form(), doc, HELP_CONTENTS, 0));
    HelpViewer *viewer = HelpViewer::of(program->form());
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->browser()->source().fragment(), QStringLiteral("contents"));
    const QString text = viewer->browser()->toPlainText();
    // Rendered as a document, in Japanese, with the parts the user meets.
    QVERIFY(!text.contains(QStringLiteral("<h1>")));
    for (const char *topic :
         {"目次", "デザイン ウィンドウ", "ツールボックス", "ドラッグ", "DELETE", "背景色", ".qrw", "色設定"})
        QVERIFY2(text.contains(u(topic)), topic);

    // A second call reuses the one viewer; the quit command closes it.
    QVERIFY(WinHelp(program->form(), doc, HELP_CONTENTS, 0));
    QCOMPARE(program->form()->findChildren<HelpViewer *>().size(), 1);
    WinHelp(program->form(), doc, HELP_QUIT, 0);
    QVERIFY(!viewer->isVisible());
}

void TestStartup::helpTellsEveryMenuKeyAndExportChoice()
{
    // The help as its viewer shows it: the keyboard's table names every key
    // a menu shows, and the image export's page each of its choices.
    const QString doc = QDir(qEnvironmentVariable("QUOBRINT_TEST_DATA")).absoluteFilePath("../../docs/QUOBRINT.hlp");
    QVERIFY(WinHelp(program->form(), doc, HELP_CONTENTS, 0));
    const QString text = HelpViewer::of(program->form())->browser()->toPlainText();
    // A section from its heading (the contents list names it first) to the next one's.
    const auto section = [&text](const QString &heading, const QString &next) {
        const qsizetype from = text.lastIndexOf(heading);
        return from < 0 ? QString() : text.mid(from, text.indexOf(next, from + 1) - from);
    };
    const QString keys = section(u("キーボード\n"), u("ファイル マネージャーとコマンド ライン\n"));
    const QString share = section(u("画像出力と印刷\n"), u("タイイングシート\n"));
    QVERIFY2(!keys.isEmpty() && !share.isEmpty(), qPrintable(text));
    QStringList missing;
    for (QAction *a : program->form()->actions())
        for (const QKeySequence &key : a->shortcuts())
            if (!keys.contains(key.toString(QKeySequence::PortableText)))
                missing << key.toString(QKeySequence::PortableText) + " (" + a->text() + ")";
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    for (const char *choice : {"1～8", "方眼なし", "切り抜き", "なめらか", "PDF 文書", "タイイングシート"})
        QVERIFY2(share.contains(u(choice)), choice);
}

void TestStartup::closingWithNothingChangedEndsAtOnce()
{
    // A second design window, as empty as the first.
    program->form()->NEW_W->trigger();

    QTimer::singleShot(0, program->form(), [] { mainFormWidget()->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    const int result = QCoreApplication::exec();
    QCOMPARE(result, 0); // the closing ended the program's event loop itself

    // Nobody was asked, and no design window's close ran: both slots still in use.
    QVERIFY(program->said.isEmpty());
    QCOMPARE(int(SLOTUSED[0]), 1);
    QCOMPARE(int(SLOTUSED[1]), 1);
    QVERIFY(DESIGNFORM[1]->isLoaded());
    QVERIFY(!mainFormWidget()->isVisible());
}

void TestStartup::commandLineNeedsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // what standard output starts with
    QTest::addColumn<QString>("err"); // and standard error
    const QString usageJa = u("使い方: "), usage = QStringLiteral("Usage: ");
#ifndef Q_OS_WIN
    // Windows takes the language from the user's settings, not from LANG.
    QTest::newRow("help, Japanese") << QStringList{"--help"} << "ja_JP.UTF-8" << 0 << usageJa << "";
#endif
    QTest::newRow("help, English") << QStringList{"-h"} << "en_GB.UTF-8" << 0 << usage << "";
    QTest::newRow("help, no locale") << QStringList{"--help"} << "C" << 0 << usage << "";
    QTest::newRow("version") << QStringList{"--version"} << "ja_JP.UTF-8" << 0 << "quobrint " QUOBRINT_VERSION "\n"
                             << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "C" << 2 << ""
                                    << "quobrint: Unknown option 'bogus'.\n\nUsage: ";
#ifndef Q_OS_WIN
    QTest::newRow("unknown option, Japanese") << QStringList{"a.qrw", "--bogus"} << "ja_JP.UTF-8" << 2 << ""
                                              << u("quobrint: 'bogus' は未知のオプションです。\n\n使い方: ");
#endif
    QTest::newRow("the toolkit's options are no unknown ones")
        << QStringList{"-platform", "offscreen", "-style", "fusion", "-reverse", "--frob"} << "C" << 2 << ""
        << "quobrint: Unknown option 'frob'.\n\nUsage: ";
}

void TestStartup::commandLineNeedsNoDisplay()
{
    // The built program, on no display at all: it answers from the command
    // line alone, before any window system would abort it.
    QFETCH(QStringList, arguments);
    QFETCH(QString, lang);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUOBRINT_BIN), arguments);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    QString stdOut = QString::fromUtf8(p.readAllStandardOutput());
    QString stdErr = QString::fromUtf8(p.readAllStandardError());
#ifdef Q_OS_WIN
    // A console program's lines end in CR LF there.
    stdOut.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    stdErr.replace(QLatin1String("\r\n"), QLatin1String("\n"));
#endif
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.startsWith(err), qPrintable(stdErr));
    // Help and a refusal list every option of the program's, and no toolkit's.
    const QString help = exitCode == 2 ? stdErr : stdOut;
    if (!help.contains(u("使い方")) && !help.contains(QStringLiteral("Usage")))
        return;
    for (const char *option : {"--help", "--version", "FILE"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    QVERIFY2(!help.contains(QStringLiteral("-platform")), qPrintable(help));
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
