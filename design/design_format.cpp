/*
 * Gives each block kind the name used in fault messages; a value matching no enumerator falls
 * through to "unknown kind".
 */
#include "design/design_format.h"

namespace design::format {

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return "Label";
    case Kind::CommandButton:
        return "CommandButton";
    case Kind::CheckBox:
        return "CheckBox";
    case Kind::Timer:
        return "Timer";
    case Kind::Form:
        return "Form";
    case Kind::Image:
        return "Image";
    }
    return "unknown kind";
}

} // namespace design::format
