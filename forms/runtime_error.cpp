/*
 * Builds and throws the runtime's error. The constructor stores the status, object, interface,
 * member and detail, then renders describe() once into UTF-8 bytes that what() returns; both
 * raiseError overloads throw it, one reading name and interface from an object.
 */
#include "forms/runtime_error.h"

#include "forms/object.h"

namespace forms {

RuntimeError::RuntimeError(Status status, QString object, design::Guid interfaceId, QString member,
                           QString detail)
    : status_(status), object_(std::move(object)), interfaceId_(interfaceId),
      member_(std::move(member)), detail_(std::move(detail)) {
    what_ = describe().toUtf8();
}

QString statusHex(Status status) {
    // Eight zero-padded hex digits of the status taken as unsigned; toUpper also turns the prefix
    // into 0X, so replace restores 0x, giving 0x800A017C.
    return QStringLiteral("0x%1")
        .arg(static_cast<std::uint32_t>(status), 8, 16, QChar(u'0'))
        .toUpper()
        .replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

QString RuntimeError::describe() const {
    QString line = QStringLiteral("%1.%2 failed with status %3 (interface %4)")
                       .arg(object_, member_, statusHex(status_), interfaceId_.toString());
    if (!detail_.isEmpty())
        line += QStringLiteral(": ") + detail_;
    return line;
}

void raiseError(Status status, const Object& object, Member member) {
    throw RuntimeError(status, object.name(), object.interfaceId(),
                       QString::fromLatin1(memberName(member)));
}

void raiseError(Status status, QString object, const design::Guid& interfaceId, QString member,
                QString detail) {
    throw RuntimeError(status, std::move(object), interfaceId, std::move(member),
                       std::move(detail));
}

} // namespace forms
