/*
 * Maps each Member to the name that error reports show, such as Member::ScaleMode to "ScaleMode".
 */
#include "forms/status.h"

namespace forms {

const char* memberName(Member member) {
    switch (member) {
    case Member::Show:
        return "Show";
    case Member::Visible:
        return "Visible";
    case Member::Value:
        return "Value";
    case Member::BackColor:
        return "BackColor";
    case Member::ScaleMode:
        return "ScaleMode";
    case Member::ForeColor:
        return "ForeColor";
    case Member::CurrentX:
        return "CurrentX";
    case Member::CurrentY:
        return "CurrentY";
    }
    // Reached only for a value outside the enum's named members; the report then shows "?".
    return "?";
}

} // namespace forms
