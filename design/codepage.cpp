#include "design/codepage.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace design {

namespace {
constexpr const char* kCodePage = "windows-1251";

bool encodes(QStringView text) {
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder.encode(text); // encodes only when converted
    Q_UNUSED(bytes);
    return !encoder.hasError();
}
} // namespace

QString fromCodePage1251(std::span<const std::uint8_t> bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // The lower half of the code page is ASCII; names and font faces never leave it.
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b < 0x80; }))
        return QString::fromLatin1(view);
    // Opening the converter is the costly part, so one is kept and reset for each text; the
    // code page has one byte a character, so no state carries over between texts anyway.
    thread_local QStringDecoder decoder(kCodePage);
    decoder.resetState();
    return decoder.decode(view);
}

QString Unencodable::describe() const {
    const QString hex = QString::number(static_cast<uint>(character), 16).toUpper();
    return QStringLiteral("\u00AB%1\u00BB (U+%2)")
        .arg(QString::fromUcs4(&character, 1), hex.rightJustified(4, u'0'));
}

std::variant<QByteArray, Unencodable> toCodePage1251(QStringView text) {
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    // Find the first character at fault, one code point at a time; this only runs on a
    // text that is to be rejected.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                               : 1;
        const QStringView one = text.mid(i, width);
        if (!encodes(one))
            return Unencodable{i, one.toUcs4().value(0)};
        i += width;
    }
    return Unencodable{0, text.isEmpty() ? U'\0' : text[0].unicode()};
}

} // namespace design
