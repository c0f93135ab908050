// What the hackle, body and tail dialogs share, each opened by its settings
// button in the toolbox: the keyboard closes none of them by Enter, whether
// the focus is in a numeric box, on another control or on OK itself; only OK
// (clicked or pressed with Space) unloads them.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "app/Main.h"
#include "app/MainFormAccess.h"
#include "app/SharedState.h"
#include "platform/ScrollBar.h"
#include "render/BodyDialog.h"
#include "render/HackleDialog.h"
#include "render/TailDialog.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "tools/Toolbox.h"

namespace {
Toolbox *toolbox() { return qobject_cast<Toolbox *>(toolboxWindow()); }

QPushButton *settingsButton(int tool)
{
    QPushButton *const buttons[3] = {toolbox()->Command1, toolbox()->Command2, toolbox()->Command3};
    return buttons[tool];
}

QPushButton *okOf(QDialog *d)
{
    if (auto *h = qobject_cast<HackleDialog *>(d))
        return h->Close;
    if (auto *b = qobject_cast<BodyDialog *>(d))
        return b->Close;
    if (auto *t = qobject_cast<TailDialog *>(d))
        return t->Close;
    return nullptr;
}

// A control of the dialog that is neither a text box nor a button.
QWidget *otherControl(QDialog *d)
{
    if (auto *h = qobject_cast<HackleDialog *>(d))
        return h->HScroll1;
    if (auto *b = qobject_cast<BodyDialog *>(d))
        return b->Option2[1];
    if (auto *t = qobject_cast<TailDialog *>(d))
        return t->HScroll1;
    return nullptr;
}
} // namespace

class TestSettingsDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void enterClosesNothing_data();
    void enterClosesNothing();

private:
    std::unique_ptr<TempConfig> config_;
};

void TestSettingsDialogs::init()
{
    config_ = std::make_unique<TempConfig>();
    Main();
    QVERIFY(toolbox());
    QWidget *main = mainFormWidget();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    auto *sub = qobject_cast<QMdiSubWindow *>(toolbox()->parentWidget());
    QVERIFY(sub);
    sub->showNormal();
    sub->mdiArea()->setActiveSubWindow(sub);
}

void TestSettingsDialogs::cleanup()
{
    shutdownProgram();
    config_.reset();
}

void TestSettingsDialogs::enterClosesNothing_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("form");
    QTest::newRow("hackle") << 0 << "Hackle";
    QTest::newRow("body") << 1 << "BODY";
    QTest::newRow("tail") << 2 << "TAIL";
}

void TestSettingsDialogs::enterClosesNothing()
{
    QFETCH(int, tool);
    QFETCH(QString, form);
    bool closedBySpace = false;
    const bool ran = runModal([tool] { QTest::mouseClick(settingsButton(tool), Qt::LeftButton); },
                              [&](QDialog *d) {
        QCOMPARE(d->objectName(), form);
        // Not the window's own isActive(), which counts the main window's
        // activation for the dialog it owns: no focus goes in before this.
        QTRY_VERIFY(d->isActiveWindow());
        QPushButton *ok = okOf(d);
        QWidget *other = otherControl(d);
        QVERIFY(ok && other);
        QVERIFY(!ok->isDefault());
        QVERIFY(!ok->autoDefault());

        QList<QWidget *> places{other, ok};
        for (QLineEdit *box : d->findChildren<QLineEdit *>())
            places << box;
        for (QWidget *w : places) {
            w->setFocus(Qt::TabFocusReason);
            QVERIFY2(w->hasFocus(), w->metaObject()->className());
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_Enter);
            QVERIFY2(d->isVisible(), qPrintable(w->metaObject()->className()));
            QVERIFY(!ok->isDefault()); // nor does the focus on OK make it one
        }

        ok->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ok, Qt::Key_Space);
        closedBySpace = !d->isVisible();
    });
    QVERIFY(ran);
    QVERIFY(closedBySpace);
    QCOMPARE(int(TOOLNO), tool);
}

QTEST_MAIN(TestSettingsDialogs)
#include "test_settings_dialogs.moc"
