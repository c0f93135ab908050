#pragma once
// The pattern book (ﾊﾟﾀｰﾝ帳): the templates and the designs of a folder the
// user picks, as thumbnails with their names, filtered as one types and in
// the order chosen. It stays open beside the main window and never waits
// for a file:
//   ﾌｫﾙﾀﾞ:  [ /home/tier/Documents                  ] [変更(&C)...]
//   絞り込み(&F): [               ] [x] ﾃﾝﾌﾟﾚｰﾄ(&T)  並べ替え(&S): [名前順 v]
//   [ thumbnails ............................................. ]
//   ｻﾑﾈｲﾙを作成中 120 / 1015                             [閉じる]
#include <QDialog>
#include <functional>
#include <optional>

class PatternList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class PatternBook : public QDialog {
    Q_OBJECT
public:
    // What the book asks of the program: a design opened as itself or as a
    // new design, a folder chosen or shown. The two that open return true
    // on success, as the file commands do.
    struct Commands {
        std::function<bool(const QString &path)> open, openCopy;
        std::function<std::optional<QString>(const QString &start)> chooseFolder;
        std::function<void(const QString &folder)> folderChosen, showFolder;
    };
    PatternBook(const QString &templatesFolder, const QString &folder, Commands commands, QWidget *owner);

    // Shows the folders' designs as they are now, keeping the filter, the
    // order and the place in the list.
    void refresh();

    // Controls, by name.
    QLabel *lblFOLDER = nullptr, *lblFILTER = nullptr, *lblORDER = nullptr, *lblPROGRESS = nullptr;
    QLineEdit *txtFOLDER = nullptr, *txtFILTER = nullptr;
    QPushButton *cmdFOLDER = nullptr, *cmdCLOSE = nullptr;
    QComboBox *cboORDER = nullptr;
    QCheckBox *chkTEMPLATES = nullptr;
    PatternList *lstPATTERNS = nullptr;
    // The context menu of an item, while it is up.
    QMenu *menu() const { return menu_; }

private:
    void open(const QString &path, bool isTemplate, bool asCopy);
    void showMenu(const QModelIndex &index, const QPoint &at);
    void changeFolder();
    void showProgress();

    Commands commands_;
    QMenu *menu_ = nullptr;
};
