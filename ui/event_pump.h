#pragma once

namespace ui {

// Handles every pending user-interface event, then returns. Busy waits call it
// on each poll; tests install their own implementation to count the pumps.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void pump() = 0;
};

void pumpEvents();

// Installs a pump; nullptr restores the Qt event pump. The caller keeps ownership.
void setEventPump(EventPump* pump);

} // namespace ui
