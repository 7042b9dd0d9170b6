#pragma once
// The designs built into the program, found by page name.

#include <QByteArray>
#include <QStringView>
#include <cstdint>
#include <span>

namespace design {

// The stored design of the page, unpacked into a buffer of the caller's own, or an empty array
// when the program holds no readable design by that name. A design read from it views its
// pictures in this buffer, so the buffer must outlive whatever is made from them; once the
// page is built, it can go.
QByteArray storedDesign(QStringView pageName);

// The bytes of a buffer as the design reader takes them.
inline std::span<const std::uint8_t> designBytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

} // namespace design
