#pragma once

namespace ui {

// Shows the busy cursor over every window of the program for as long as it lives, for
// handlers that keep the operator waiting (a meter exchange); the previous cursor comes back
// however the handler ends. Does nothing in a program without a GUI.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Restores the cursor early, e.g. before a message box that must not show the busy cursor.
    void restore();

private:
    bool shown_ = false;
};

} // namespace ui
