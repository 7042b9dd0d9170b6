#pragma once
// The title page, Form1: where the program starts and where every restart returns. Its load
// handler draws the shadowed "3D Text!!!"; Start opens the first question page and Exit ends
// the program. The headline pulse of its two labels is in headline_pulse.h.

#include "forms/events.h"
#include "forms/page.h"

#include <span>

namespace pages::title {

void Form_Load(forms::Page& page);
void Command1_Click(forms::Page& page); // Start
void Command2_Click(forms::Page& page); // Exit

std::span<const forms::Binding> form1Bindings();

} // namespace pages::title
