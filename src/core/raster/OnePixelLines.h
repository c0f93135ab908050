#pragma once
#include <QImage>
#include <QRect>
#include <cstdint>

// A segment of a one-pixel pen as the pixels its two ends fall on: every
// pixel of the line is the top left of a square pen of `pen` device pixels.
struct PixelSegment {
    long long ax = 0, ay = 0, bx = 0, by = 0;
    int pen = 1;
    QRect touched; // the device pixels it can change, within the image
};

// Sets one-pixel lines into an RGB32 image pixel by pixel, exactly: the same
// ends always paint the same pixels. Lines from one pixel to one column
// whose far ends lie close together (a tail's straight fibres) are kept as
// a fan and set a column at a time when settle() is called, which must
// happen before anything else draws on or reads the image.
class OnePixelLines {
public:
    // Whether the line, in the ink, joins the fan kept now.
    bool continuesFan(const PixelSegment &s, uint32_t ink) const;
    // Adds a line that continuesFan() accepted.
    void continueFan(const PixelSegment &s);
    // Sets the line in the ink, or keeps it as the start of a fan. Any fan
    // kept before must have been settled.
    void draw(QImage &image, const PixelSegment &s, uint32_t ink);
    // Inverts the pixels of a line of a one-pixel square pen.
    static void invert(QImage &image, const PixelSegment &s);

    // Sets the fan kept, if any, into the image.
    void settle(QImage &image);
    // Forgets the fan: the image has been painted over.
    void drop() { fan_.active = false; }

private:
    static void set(QImage &image, long long ax, long long ay, long long bx, long long by, uint32_t ink, int pen);

    struct Fan {
        bool active = false;
        long long ax = 0, ay = 0, bx = 0, lastY = 0, lowY = 0, highY = 0;
        long long reach = 0; // the furthest column that shows, from a
        uint32_t ink = 0;
        int pen = 1;
    };
    Fan fan_;
};
