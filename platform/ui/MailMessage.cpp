/*
 * Turns a message body into either an argument list for a command-line composer or a
 * percent-encoded mailto link.
 */
#include "MailMessage.h"

namespace MailMessage {

QStringList composerArguments(const NSString& body, const QStringList& attachments)
{
    QStringList arguments { QStringLiteral("--utf8"), QStringLiteral("--body"), body };
    for (const QString& file : attachments)
        arguments << QStringLiteral("--attach") << file;
    return arguments;
}

QUrl mailtoUrl(const NSString& body)
{
    QString lines = body;
    // Folding CR LF to LF first keeps an existing CR LF from becoming CR CR LF in the next step.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QUrl::fromEncoded(
        QByteArrayLiteral("mailto:?body=") + QUrl::toPercentEncoding(lines), QUrl::StrictMode);
}

} // namespace MailMessage
