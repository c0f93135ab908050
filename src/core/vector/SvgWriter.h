#pragma once
#include <QString>
#include <string>
#include <vector>

class QIODevice;

// Writes XML markup to a device as it is made, through a buffer of its own,
// one element a line indented by its depth: elements opened and closed,
// attributes, text, and attribute values written piece by piece (a path's
// data as it grows). Numbers are written as the program writes them
// (number()). Once the device fails, nothing more is written.
class SvgWriter {
public:
    explicit SvgWriter(QIODevice &device);

    void declaration();
    // Opens an element; its attributes follow. The name must outlive it.
    void start(const char *name);
    void attribute(const char *key, const char *ascii);    // written as it is: no markup in it
    void attribute(const char *key, const QString &value); // escaped
    void attribute(const char *key, double number);
    // The element's text; it holds no other elements.
    void text(const QString &text);
    // Closes the innermost element.
    void end();

    // An attribute value in pieces: literal ASCII (no markup) and numbers.
    void beginValue(const char *key);
    void literal(const char *ascii);
    void number(double v);
    void endValue();

    // Hands what is buffered to the device. Returns true on success: the
    // device has taken everything so far.
    bool flush();
    bool failed() const { return failed_; }

    // A number as written: rounded half away from zero to three decimals, no
    // trailing zeros, never "-0".
    static QString numberText(double v);
    // The text without what XML 1.0 cannot hold, even escaped: most control
    // characters, unpaired surrogates, U+FFFE and U+FFFF. A name read from a
    // foreign file may hold them.
    static QString xmlText(const QString &text);

private:
    void closeStartTag();
    void newLine();
    void escaped(const QString &text, bool inAttribute);
    void spill()
    {
        if (buffer_.size() >= kSpill)
            flush();
    }

    static constexpr std::size_t kSpill = 1 << 16;
    QIODevice &device_;
    std::string buffer_;
    struct Open {
        const char *name;
        bool content = false; // has text or child elements
        bool children = false;
    };
    std::vector<Open> open_;
    bool tagOpen_ = false; // the innermost start tag still takes attributes
    bool failed_ = false;
};
