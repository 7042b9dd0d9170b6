#pragma once
// The two outcome pages. Form4 (a wrong answer): Command1 is Exit, Command2 Start over, which
// hides the page before it shows the title page. Form18 (every answer right): Command1 is
// Start over, which shows the title page and leaves this page open, Command2 is Exit.

#include "forms/events.h"
#include "forms/page.h"

#include <span>

namespace pages::outcome {

namespace form4 {
void Command1_Click(forms::Page& page); // Exit
void Command2_Click(forms::Page& page); // Start over
} // namespace form4

namespace form18 {
void Command1_Click(forms::Page& page); // Start over
void Command2_Click(forms::Page& page); // Exit
} // namespace form18

std::span<const forms::Binding> form4Bindings();
std::span<const forms::Binding> form18Bindings();

} // namespace pages::outcome
