#pragma once

#include "foundation/Forward.h"

#include <QStringList>
#include <QUrl>

// A new message in the person's mail program, with a body and attachments.
namespace MailMessage {

// The desktop's program that opens a new message in the person's mail client.
inline constexpr const char* composer = "xdg-email";

// The composer's arguments: the body, then every attachment.
QStringList composerArguments(const NSString& body, const QStringList& attachments);
// A mailto: link for a new message with the body and no recipient; every character but the
// unreserved ones is percent-encoded, line breaks as CR LF.
QUrl mailtoUrl(const NSString& body);

} // namespace MailMessage
