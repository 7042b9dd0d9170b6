#pragma once
// The headline pulse: each of the title page's two timers steps a counter of its own by 10
// a tick, wrapping above 510 to 0, and paints its label's background with red |n - 256|
// (256 counting as 255): bright red down to near-black and back, 52 ticks a cycle. The
// counters belong to the page instance and run on while the page is hidden.

#include "forms/general_value.h"
#include "forms/page.h"

namespace pages::title {

using PulseCounter = forms::GeneralValue;

struct TitlePageState : forms::PageState {
    PulseCounter timer1; // empty until Timer1's first tick
    PulseCounter timer2;
};

void Timer1_Timer(forms::Page& page); // recolours Label1, green 0, blue 0
void Timer2_Timer(forms::Page& page); // recolours Label2, green 4, blue 5

} // namespace pages::title
