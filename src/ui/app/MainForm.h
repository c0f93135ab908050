#pragma once
#include <QMainWindow>
#include "ui/platform/MainFormAccess.h"
#include "ui/platform/TwipPlacement.h"

class FileDrops;
class QAction;
class QFrame;
class SessionEnd;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The multiple-document main window: the toolbar strip with the current
// colour and tool, the menus, and the client area holding every child window.
// It routes its menu items to the procedures that do the work, and serves
// the other windows through MainFormServices (MainFormServices.cpp).
class MAINFORM : public QMainWindow, public MainFormServices {
    Q_OBJECT
public:
    MAINFORM();
    ~MAINFORM() override;

    QMdiArea *mdiArea() const { return mdiArea_; }
    // The active child window's content, or null.
    QWidget *activeMdiChild() const;

    // Controls and menu items, by their form names.
    QFrame *Picture1 = nullptr;
    QFrame *pctCOLOR = nullptr;
    QLabel *lblOPT = nullptr;
    QMenu *QR_FILE = nullptr, *QR_EDIT = nullptr, *WIN_SET = nullptr, *QR_HELP = nullptr;
    // Changing a design: its history, its steps' order, copies of them.
    QAction *EDIT_UNDO = nullptr, *EDIT_REDO = nullptr, *STEP_EDIT = nullptr, *STEP_UP = nullptr, *STEP_DOWN = nullptr,
            *STEP_DELETE = nullptr, *EDIT_COPY = nullptr, *EDIT_PASTE = nullptr;
    // The recipe of the active design: hook, thread, materials, notes.
    QAction *RECIPE_W = nullptr;
    QAction *NEW_W = nullptr, *OPEN_W = nullptr, *QR_NON1 = nullptr, *OVERSAVE_W = nullptr, *NAMESAVE_W = nullptr;
    // Designs to start from and to find again: the templates, the pattern book.
    QAction *NEWTEMPLATE_W = nullptr, *BOOK_W = nullptr;
    // Sharing a design: a picture file, its tying sheet, or paper.
    QAction *QR_NON3 = nullptr, *EXPORT_W = nullptr, *SHEET_W = nullptr, *PRINT_W = nullptr;
    // The program's end, at the foot of the file menu.
    QAction *QR_NON4 = nullptr, *QR_EXIT = nullptr;
    // The designs opened or saved last.
    QMenu *QR_RECENT = nullptr;
    QAction *WIN_VIEW[3] = {nullptr, nullptr, nullptr}; // elements 0 and 2 only
    // The keyboard's way through the child windows.
    QAction *WIN_NEXT = nullptr, *WIN_CLOSE = nullptr;
    QAction *QR_HELP_INDEX = nullptr, *QR_NON2 = nullptr, *QR_VERINFO = nullptr;

    void WIN_VIEW_Click(int index);
    void QR_HELP_INDEX_Click();
    void QR_VERINFO_Click();
    // The session manager's request to save: the desktop session is ending.
    void commitData();

    // Where the Help menu looks for its file: beside the program.
    static QString helpFilePath();

    // MainFormServices
    QWidget *widget() override { return this; }
    QRectF twips() const override;
    void setTwips(const QRectF &twips) override;
    QMdiSubWindow *addChildWindow(QWidget *content) override;
    QWidget *activeChildContent() const override { return activeMdiChild(); }
    void setToolLabel(const QString &caption) override;
    void setColourSwatch(double colour) override;
    void setSaveItemsEnabled(bool enabled) override;

protected:
    void closeEvent(QCloseEvent *) override;
    bool event(QEvent *) override;
    bool eventFilter(QObject *, QEvent *) override;

private:
    void createControls();
    void createActions();
    void createEditActions();
    void updateWindowMenu();
    void updateRecentMenu();
    void activateTopChild();

    QMdiArea *mdiArea_ = nullptr;
    TwipPlacement placement_;
    FileDrops *drops_ = nullptr;
    SessionEnd *session_ = nullptr;
};

// Makes the main window (the start-up's first use of it); null-safe to destroy.
MAINFORM *createMainForm();
void destroyMainForm();
