#pragma once
// PDF's objects, parsed from the bytes of a window into the file: numbers,
// strings, names, arrays, dictionaries and references, nested at most
// kMaxPdfDepth deep. What a reader of a PDF's structure needs, and no more.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

inline constexpr int kMaxPdfDepth = 32;

struct PdfObject {
    enum class Kind { Null, Boolean, Integer, Real, String, Name, Array, Dictionary, Reference };
    Kind kind = Kind::Null;
    qint64 number = 0;                                     // Integer, Boolean (0 or 1), Reference (the object's number)
    int generation = 0;                                    // Reference
    QByteArray bytes;                                      // String and Name, their escapes undone
    std::vector<PdfObject> items;                          // Array
    std::vector<std::pair<QByteArray, PdfObject>> entries; // Dictionary

    bool is(Kind k) const { return kind == k; }
    // A dictionary's value for the key, or nullptr.
    const PdfObject *value(const char *key) const;
    bool isName(const char *name) const { return kind == Kind::Name && bytes == name; }
    // A string as text: UTF-16 or UTF-8 with their byte-order marks, or
    // else byte by byte (PDFDocEncoding agrees with Latin-1 where names of
    // files are concerned).
    QString text() const;
};

class PdfParser {
public:
    enum class Stop {
        None,
        End,     // the window ended inside an object
        Damaged, // bytes no PDF object is made of
        TooDeep, // nested deeper than kMaxPdfDepth
    };

    explicit PdfParser(const QByteArray &window, qsizetype at = 0) : s_(&window), at_(at) {}

    // Each reading function returns true on success; otherwise stop() says
    // why not, and the reading place may have moved.
    bool object(PdfObject &out);
    // The next token is that keyword ("obj", "stream", "xref"…).
    bool keyword(const char *word);
    // A whole number without sign, as object numbers and offsets are.
    bool unsignedNumber(qint64 &n);
    void skipBlanks();

    qsizetype at() const { return at_; }
    Stop stop() const { return stop_; }

private:
    bool value(PdfObject &out, int depth);
    bool number(PdfObject &out);
    bool literalString(PdfObject &out);
    bool hexString(PdfObject &out);
    bool name(QByteArray &out);
    bool dictionary(PdfObject &out, int depth);
    bool array(PdfObject &out, int depth);
    // Keeps why it stopped; false.
    bool fail(Stop why);
    bool atEnd() const { return at_ >= s_->size(); }
    char ch(qsizetype i) const { return (*s_)[i]; }

    const QByteArray *s_; // the window, which outlives the parser
    qsizetype at_;
    Stop stop_ = Stop::None;
};
