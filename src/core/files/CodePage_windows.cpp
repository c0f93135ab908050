// Code page 932 through Windows' own conversion routines.
#include "core/files/CodePage.h"

#include <windows.h>

namespace {
constexpr UINT kCodePage = 932;
}

std::optional<QByteArray> systemEncode932(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    // No best fit: a character the code page lacks is reported, never
    // written as a look-alike (the yen sign as a backslash).
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), nullptr, 0, nullptr,
                                      &usedDefault);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(n, Qt::Uninitialized);
    if (WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(), n, nullptr,
                            &usedDefault)
            != n
        || usedDefault)
        return std::nullopt;
    return bytes;
}

std::optional<QString> systemDecode932(const char *bytes, int length)
{
    if (length == 0)
        return QString();
    const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, length, nullptr, 0);
    if (n <= 0)
        return std::nullopt;
    QString text(n, Qt::Uninitialized);
    if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, length, reinterpret_cast<wchar_t *>(text.data()),
                            n)
        != n)
        return std::nullopt;
    return text;
}
