#pragma once
// Small page designs made in the tests, and a runtime whose reports are recorded instead of
// shown, so each case starts from a clean runtime and sees what its handlers handed back.

#include "design/design.h"
#include "forms/fault_injector.h"
#include "forms/page.h"
#include "forms/runtime.h"

#include <QString>
#include <array>
#include <vector>

namespace testing_support {

inline design::FontSpec boldFont(double points) {
    design::FontSpec f;
    f.face = QStringLiteral("MS Sans Serif");
    f.size = static_cast<std::uint32_t>(points * 10000 + 0.5);
    return f;
}

inline design::ControlDesign control(std::uint8_t id, const char* name, design::Kind kind,
                                     design::TwipsRect rect = {120, 120, 1500, 600}) {
    design::ControlDesign c;
    c.id = id;
    c.name = QString::fromLatin1(name);
    c.kind = kind;
    if (kind == design::Kind::Timer) {
        c.interval = 1;
        c.left = rect.left;
        c.top = rect.top;
    } else {
        c.rect = rect;
    }
    if (kind == design::Kind::Label || kind == design::Kind::CheckBox ||
        kind == design::Kind::CommandButton) {
        c.caption = QString::fromLatin1(name);
        c.font = boldFont(12);
    }
    return c;
}

// An image whose one-pixel picture is stretched over its box: at a large box, pictures that
// come to any size once scaled, from next to no stored bytes.
inline design::ControlDesign stretchedPicture(std::uint8_t id, design::TwipsRect box) {
    static const std::array<std::uint8_t, 58> kOnePixelBitmap{};
    design::ControlDesign c = control(id, "Image", design::Kind::Image, box);
    c.name = QStringLiteral("Image%1").arg(id);
    c.picture = design::Picture{kOnePixelBitmap, 1, 1};
    c.stretch = true;
    return c;
}

// A page with a label, two boxes, a button, a hidden picture-less image and a timer.
inline design::PageDesign smallPage(const QString& name) {
    design::PageDesign d;
    d.name = name;
    d.interfaceGuid.bytes[0] = 0x42;
    d.interfaceGuid.bytes[15] = static_cast<std::uint8_t>(name.size());
    d.kindGuid = design::kFormKindGuid;
    d.caption = name;
    d.backColour = design::Colour{0x0000FFFF};
    d.clientArea = design::TwipsRect{60, 450, 4500, 4500};
    d.controls = {
        control(1, "Label1", design::Kind::Label, {120, 120, 3000, 495}),
        control(2, "Check1", design::Kind::CheckBox, {120, 1200, 1695, 615}),
        control(3, "Check2", design::Kind::CheckBox, {120, 2280, 1695, 615}),
        control(4, "Command1", design::Kind::CommandButton, {3000, 3900, 1800, 900}),
        control(5, "Image1", design::Kind::Image, {2040, 1200, 1500, 1500}),
        control(6, "Timer1", design::Kind::Timer, {4000, 100, 0, 0}),
    };
    d.controls[0].backColour = design::Colour{0x00FFFF00};
    d.controls[4].visible = false;
    return d;
}

// Every error a handler hands back, in order.
struct RecordingRuntime {
    forms::Runtime runtime;
    std::vector<forms::RuntimeError> reported;
    int endHookCalls = 0;

    RecordingRuntime() {
        forms::FaultInjector::instance().clear();
        runtime.setReporter([this](const forms::RuntimeError& e) { reported.push_back(e); });
        runtime.setEndHook([this] { ++endHookCalls; });
    }
    ~RecordingRuntime() { forms::FaultInjector::instance().clear(); }
};

} // namespace testing_support
