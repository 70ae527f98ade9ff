/*
 * Passes each call for event handling to one process-wide current pump, which is Qt's own until
 * another is installed.
 */
#include "event_pump.h"

#include <QCoreApplication>

namespace ui {

namespace {

class QtEventPump : public EventPump {
public:
    void pump() override { QCoreApplication::processEvents(); }
};

QtEventPump qtPump;
EventPump* current = &qtPump;

} // namespace

void pumpEvents()
{
    current->pump();
}

void setEventPump(EventPump* pump)
{
    current = pump ? pump : &qtPump;
}

} // namespace ui
