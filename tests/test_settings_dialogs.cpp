// What the hackle, body and tail dialogs share, each opened by its settings
// button in the toolbox: Enter closes none of them while the focus is in a
// numeric box or on another control, for OK is no default button; OK itself
// unloads them, clicked or, while it has the focus, pressed by Space, Enter
// or Return, as the platform presses a focused command button.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "ui/app/Main.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/platform/ScrollBar.h"
#include "ui/elements/BodyDialog.h"
#include "ui/elements/HackleDialog.h"
#include "ui/elements/TailDialog.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "ui/tools/Toolbox.h"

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
    void focusedOkTakesItsKeys_data();
    void focusedOkTakesItsKeys();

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

                                  QList<QWidget *> places{other};
                                  for (QLineEdit *box : d->findChildren<QLineEdit *>())
                                      places << box;
                                  for (QWidget *w : places) {
                                      w->setFocus(Qt::TabFocusReason);
                                      QVERIFY2(w->hasFocus(), w->metaObject()->className());
                                      QTest::keyClick(w, Qt::Key_Return);
                                      QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
                                      QVERIFY2(d->isVisible(), qPrintable(w->metaObject()->className()));
                                  }
                                  // The keys that OK takes from the focus stay with it: the focus
                                  // having been there leaves no default button behind.
                                  ok->setFocus(Qt::TabFocusReason);
                                  other->setFocus(Qt::TabFocusReason);
                                  QTest::keyClick(other, Qt::Key_Return);
                                  QVERIFY(d->isVisible());
                                  QVERIFY(!ok->isDefault());
                                  QTest::mouseClick(ok, Qt::LeftButton);
                                  QVERIFY(!d->isVisible());
                              });
    QVERIFY(ran);
}

void TestSettingsDialogs::focusedOkTakesItsKeys_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const struct {
        const char *name;
        int key, modifiers;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"Space", Qt::Key_Space, Qt::NoModifier}};
    const char *tools[] = {"hackle", "body", "tail"};
    for (int tool = 0; tool < 3; ++tool)
        for (const auto &k : keys)
            QTest::addRow("%s, %s", tools[tool], k.name) << tool << k.key << k.modifiers;
}

void TestSettingsDialogs::focusedOkTakesItsKeys()
{
    QFETCH(int, tool);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    bool closedByKey = false;
    const bool ran = runModal([tool] { QTest::mouseClick(settingsButton(tool), Qt::LeftButton); },
                              [&](QDialog *d) {
                                  QTRY_VERIFY(d->isActiveWindow());
                                  QPushButton *ok = okOf(d);
                                  QVERIFY(ok);
                                  // Reached with the keyboard, as the user reaches it.
                                  for (int i = 0; i < 20 && !ok->hasFocus(); ++i)
                                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                                  QVERIFY(ok->hasFocus());
                                  QTest::keyClick(ok, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                                  closedByKey = !d->isVisible();
                                  if (!closedByKey)
                                      QTest::mouseClick(ok, Qt::LeftButton);
                              });
    QVERIFY(ran);
    QVERIFY(closedByKey);
    QCOMPARE(int(TOOLNO), tool);
}

QTEST_MAIN(TestSettingsDialogs)
#include "test_settings_dialogs.moc"
