/*
 * Converts between the per-kind design structs and the shared BlockRecords bag. recordsOfPage and
 * recordsOfControl copy a page's or a control's optional values into a fresh bag. moveIntoPage and
 * moveIntoControl hand the values back, moving texts, fonts and undecoded lists. Each function
 * touches only the members its struct has, so a page never carries tabIndex or picture, and a
 * page's clientArea and a control's rect share the one rect member.
 */
#include "design/block_records.h"

namespace design {

using format::Field;

bool BlockRecords::holds(Field field) const {
    switch (field) {
    case Field::Caption:
        return caption.has_value();
    case Field::BackColour:
        return backColour.has_value();
    // Both rectangle encodings land in the same rect member. So for a page with a client area,
    // Rect16 and ClientArea both answer true; the kind's record table decides which one is stored.
    case Field::Rect16:
    case Field::ClientArea:
        return rect.has_value();
    case Field::TabIndex:
        return tabIndex.has_value();
    case Field::Font:
        return font.has_value();
    case Field::Picture:
        return picture.has_value();
    case Field::Visible:
        return visible.has_value();
    case Field::Stretch:
        return stretch.has_value();
    case Field::Interval:
        return interval.has_value();
    case Field::Left:
        return left.has_value();
    case Field::Top:
        return top.has_value();
    case Field::NameCopy:
        return nameCopy.has_value();
    case Field::StartUpPosition:
        return startUpPosition.has_value();
    case Field::Undecoded:
        return !undecoded.empty();
    }
    // Reached only for a field value that matches no enumerator.
    return false;
}

BlockRecords recordsOfPage(const PageDesign& page) {
    BlockRecords r;
    r.caption = page.caption;
    r.backColour = page.backColour;
    r.rect = page.clientArea;
    r.font = page.font;
    r.nameCopy = page.nameCopy;
    r.startUpPosition = page.startUpPosition;
    r.undecoded = page.undecoded;
    return r;
}

BlockRecords recordsOfControl(const ControlDesign& control) {
    BlockRecords r;
    r.caption = control.caption;
    r.backColour = control.backColour;
    r.rect = control.rect;
    r.tabIndex = control.tabIndex;
    r.font = control.font;
    r.picture = control.picture;
    r.visible = control.visible;
    r.stretch = control.stretch;
    r.interval = control.interval;
    r.left = control.left;
    r.top = control.top;
    r.undecoded = control.undecoded;
    return r;
}

// The rvalue reference marks r as used up: its texts, font and undecoded list are moved out.
// Members a page lacks, such as tabIndex or picture, are dropped.
void moveIntoPage(BlockRecords&& r, PageDesign& page) {
    page.caption = std::move(r.caption);
    page.backColour = r.backColour;
    page.clientArea = r.rect;
    page.font = std::move(r.font);
    page.nameCopy = std::move(r.nameCopy);
    page.startUpPosition = r.startUpPosition;
    page.undecoded = std::move(r.undecoded);
}

// The page-only members nameCopy and startUpPosition are dropped here.
void moveIntoControl(BlockRecords&& r, ControlDesign& control) {
    control.caption = std::move(r.caption);
    control.backColour = r.backColour;
    control.rect = r.rect;
    control.tabIndex = r.tabIndex;
    control.font = std::move(r.font);
    control.picture = r.picture;
    control.visible = r.visible;
    control.stretch = r.stretch;
    control.interval = r.interval;
    control.left = r.left;
    control.top = r.top;
    control.undecoded = std::move(r.undecoded);
}

} // namespace design
