#pragma once
// The file menu's "new design from a template": the templates as
// thumbnails with their names, one chosen by Enter, a double-click or 開く.
//   ﾃﾝﾌﾟﾚｰﾄ(&T):
//   [ thumbnails ...................................... ]
//                                        [ 開く ] [ ｷｬﾝｾﾙ ]
#include <QDialog>
#include <optional>

class PatternList;
class QLabel;
class QPushButton;

class TemplateChooser : public QDialog {
    Q_OBJECT
public:
    TemplateChooser(const QString &templatesFolder, QWidget *owner);
    // The template chosen, once accepted.
    QString chosen() const { return chosen_; }

    QLabel *Label1 = nullptr;
    PatternList *lstTEMPLATES = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void choose(const QString &path);
    QString chosen_;
};

// Shows the chooser; the template chosen, or nothing when cancelled.
std::optional<QString> chooseTemplate(const QString &templatesFolder, QWidget *owner);
