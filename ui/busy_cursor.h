#pragma once

namespace ui {

// Shows the busy cursor over the whole application for as long as it lives, for handlers that
// keep the operator waiting (a meter exchange); the previous cursor comes back however the
// handler ends.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace ui
