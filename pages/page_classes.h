#pragma once
// Which handlers each page class binds, gathered from the page folders.

#include "forms/events.h"
#include "pages/page_id.h"

#include <span>

namespace pages {

std::span<const forms::Binding> bindingsOf(PageId id);

} // namespace pages
