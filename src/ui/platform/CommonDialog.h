#pragma once
// The open and save file dialog, set up through the properties the file
// commands have always used. One object serves both dialogs and keeps its
// FileName between uses.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// Choices a save dialog asks for besides the file (the image export's),
// shown below the file type as rows of a caption and a control.
class DialogChoices {
public:
    virtual ~DialogChoices() = default;
    using AddRow = std::function<void(const QString &caption, QWidget *controls, QWidget *buddy)>;
    // Makes the rows' controls as children of parent, each time the dialog
    // opens; they go with it. A caption's "&" gives the buddy the focus.
    virtual void addRows(QWidget *parent, const AddRow &addRow) = 0;
    // The file type chosen, counted as FilterIndex counts: when the dialog
    // opens and whenever the user picks another.
    virtual void typeChosen(int filterIndex) { (void)filterIndex; }
};

class CommonDialog {
public:
    enum class Mode { Open, Save };

    // With CancelError set, Cancel is reported by Show* returning false;
    // without it Cancel looks like a choice of the unchanged FileName.
    bool CancelError = false;
    // Entries "description|pattern|description|pattern...".
    QString Filter;
    QString DialogTitle;
    int Flags = 0; // 4: no read-only check box (the toolkit's dialog has none)
    QString FileName;
    // The file type shown first, and after Show* the one chosen: 1 for the
    // first entry of Filter.
    int FilterIndex = 1;
    // When set, a name typed without a suffix takes the chosen file type's
    // own (the extension of its single pattern), or this one.
    QString DefaultExt;
    // The same without a default: a type of many patterns, or of every
    // file, leaves the name as typed.
    bool TypeSuffix = false;
    // Further choices below the file type; the dialog is then always the
    // toolkit's own, since the desktop's could not hold them.
    DialogChoices *Choices = nullptr;

    // Show the dialog and take the chosen path into FileName. The save
    // dialog asks before it replaces an existing file. Returns true on
    // success: a file was chosen.
    bool ShowOpen(QWidget *parent = nullptr) { return show(Mode::Open, parent); }
    bool ShowSave(QWidget *parent = nullptr) { return show(Mode::Save, parent); }

    // Filter in the toolkit's form: "Description (patterns)" entries, as
    // the dialog shows them.
    static QStringList nameFilters(const QString &filter);
    // The same entries by the patterns the dialog matches names with: "*.*"
    // matches every name, those without a dot too.
    static QStringList matchingFilters(const QString &filter);

    // The folder the dialog opens in: the last chosen file's; before any,
    // the program's own folder while it is writable and not an installed
    // one (a build tree), else the user's documents folder.
    QString folder() const;
    static QString firstFolder(const QString &programFolder);

    // Tests answer the dialog here: the hook sees the dialog as set up, may
    // choose a file type by FilterIndex, and returns the chosen path, or
    // nothing for Cancel.
    using Hook = std::function<std::optional<QString>(Mode mode, CommonDialog &dialog)>;
    static void setHook(Hook hook);

private:
    bool show(Mode mode, QWidget *parent);
};
