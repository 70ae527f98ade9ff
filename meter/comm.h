#pragma once

#include "meter/link_error.h"

#include <QByteArray>
#include <QString>

namespace meter {

// The serial component the meter link drives, with the properties of a classic serial
// control. Bytes pass as values 0..255 without any text conversion. All calls come from
// the user-interface thread; the port receives in the background between calls.
class Comm {
public:
    virtual ~Comm() = default;

    // Port number n selects COMn at the next open. Written only while closed.
    virtual void setCommPort(int n) = 0;
    virtual int CommPort() const = 0;

    // Line settings for the next open: speed, parity letter (n, o, e, m, s in either case),
    // data bits and stop bits joined by commas, e.g. "600,n,8,1" or "9600,O,8,1".
    virtual void setSettings(const QString& settings) = 0;
    virtual QString Settings() const = 0;

    // true opens the port; the receive buffer then holds only bytes received since. false
    // closes the port after every byte already handed to setOutput() has been sent. Returns
    // false when the open fails (the port stays closed) or when the close could not send
    // everything; errorText() then says why.
    virtual bool setPortOpen(bool open) = 0;
    virtual bool PortOpen() const = 0;

    // Why the last open, send or close failed, for the operator: the port, its device and the
    // reason. Empty after a successful open.
    virtual QString errorText() const = 0;

    // The same failure as values; nothing (PortProblem::None) for a port that cannot tell.
    virtual PortFailure failure() const { return {}; }

    // Sends the bytes at once, in call order. false when the port is closed or did not take
    // all of them.
    virtual bool setOutput(const QByteArray& bytes) = 0;

    // Received bytes not yet taken by Input().
    virtual int InBufferCount() = 0;

    // How many bytes each Input() takes; 0 takes all that are buffered.
    virtual void setInputLen(int length) = 0;
    virtual int InputLen() const = 0;

    // Takes up to InputLen() buffered bytes; empty when nothing is buffered. Never waits.
    virtual QByteArray Input() = 0;
};

} // namespace meter
