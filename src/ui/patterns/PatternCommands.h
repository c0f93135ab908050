#pragma once
// The file menu's templates and pattern book.
#include <QString>

// ﾃﾝﾌﾟﾚｰﾄから新規作成: a template chosen opens as a new design, never saved.
void NEWTEMPLATE_W_Click();
// ﾊﾟﾀｰﾝ帳: shows the book, or brings it back as it was left.
void BOOK_W_Click();

// Where the templates are: beside the program or under share/quobrint/.
QString templatesFolder();
// Tests keep templates of their own there; an empty text puts the
// program's own back.
void setTemplatesFolderForTests(const QString &folder);
// The book's folder, as the settings file keeps it in a section of its own;
// the user's documents folder until one is chosen.
QString patternBookFolder();
void setPatternBookFolder(const QString &folder);
// Opens a design from the book: a file open already comes to the front.
// Returns true on success: the design was opened or brought to the front.
bool openFromBook(const QString &path);
