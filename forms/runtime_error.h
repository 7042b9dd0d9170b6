#pragma once
// The error the runtime raises for a failed call. It carries the status, the object, the
// object's interface and the member; a handler never catches it, so it travels back to the
// event dispatcher, which reports it and goes on with the next event.

#include "design/guid.h"
#include "forms/status.h"

#include <QString>
#include <exception>

namespace forms {

class Object;

class RuntimeError : public std::exception {
public:
    RuntimeError(Status status, QString object, design::Guid interfaceId, QString member,
                 QString detail = {});

    Status status() const { return status_; }
    const QString& object() const { return object_; }
    const design::Guid& interfaceId() const { return interfaceId_; }
    const QString& member() const { return member_; }
    const QString& detail() const { return detail_; }

    // One line: "Form2.Show failed with status 0x800A017C (interface {...})[: detail]".
    QString describe() const;
    const char* what() const noexcept override { return what_.constData(); }

private:
    Status status_;
    QString object_;
    design::Guid interfaceId_;
    QString member_;
    QString detail_;
    QByteArray what_;
};

// Raises the runtime's error for a failed status on an object's member. Does not return.
[[noreturn]] void raiseError(Status status, const Object& object, Member member);
[[noreturn]] void raiseError(Status status, QString object, const design::Guid& interfaceId,
                             QString member, QString detail = {});

// The status test every handler makes after a property store or read and after Show.
inline void test(Status status, const Object& object, Member member) {
    if (failed(status))
        raiseError(status, object, member);
}

QString statusHex(Status status);

} // namespace forms
