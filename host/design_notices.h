#pragma once

#include "host/form_file.h"

// What a design session tells the user about the form before it is edited: what anchoring
// can do on it, and what of the file the classic designer would refuse or change. Some come
// with an offer of a change that a save can make, changing nothing else. Pure: bytes in,
// values out.
namespace host {

enum class DesignOffer {
    None,
    Sizable,        // BorderStyle 2: the form's user can resize it
    CrlfLineBreaks, // every line break CRLF
    CodePage,       // the UTF-8 text in a code page
};

struct DesignNotice {
    QString text;
    DesignOffer offer = DesignOffer::None;
    friend bool operator==(const DesignNotice&, const DesignNotice&) = default;
};

// The notices for the file as read (its bytes and what they read as), with an Anchorel being
// added when `adding`; `codePage` is the one a save in a code page would use.
QList<DesignNotice> designNotices(QByteArrayView bytes, const FormReadResult& read, bool adding,
                                  QByteArrayView codePage);

// The words of the check box that offers the change.
QString offerText(DesignOffer offer, QByteArrayView codePage);

} // namespace host
