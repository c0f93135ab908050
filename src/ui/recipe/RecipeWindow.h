#pragma once
// The recipe window of a design window: its hook, thread and notes, and a
// row for each live step with its colour, element, material and note, every
// text editable in place. It follows the design as steps are drawn,
// switched and its window closes.
#include <QDialog>
#include <QPointer>

class FOOK;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class RecipeModel;

class RecipeWindow : public QDialog {
    Q_OBJECT
public:
    explicit RecipeWindow(FOOK &design, QWidget *parent = nullptr);
    FOOK *design() const;

    // Controls.
    QLineEdit *txtHOOK = nullptr;
    QLineEdit *txtTHREAD = nullptr;
    QPlainTextEdit *txtNOTES = nullptr;
    QTableView *grdSTEPS = nullptr;
    QPushButton *cmdCLOSE = nullptr;
    RecipeModel &model() { return *model_; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void showTexts();
    void showCaption();
    // The row of the step selected in the design window, selected here.
    void followSelection();

    QPointer<FOOK> design_;
    RecipeModel *model_ = nullptr;
    // The run of typing in a box: a new one each time a box loses the focus.
    int run_ = 1;
};

// Opens the design window's recipe window, or brings it forward when it is open.
RecipeWindow *openRecipe(FOOK &design);
// The recipe window of the active design window; without one, says so.
void RECIPE_W_Click();
// The design window's recipe window when it is open.
RecipeWindow *recipeWindowOf(const FOOK &design);
