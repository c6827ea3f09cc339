#pragma once

#include "Forward.h"

// What went wrong, as the platform reports it to an error handler.
class NSError {
public:
    NSError(NSString domain, long code, NSString localizedDescription)
        : m_domain(std::move(domain))
        , m_code(code)
        , m_localizedDescription(std::move(localizedDescription))
    { }

    const NSString& domain() const { return m_domain; }
    long code() const { return m_code; }
    const NSString& localizedDescription() const { return m_localizedDescription; }

private:
    NSString m_domain;
    long m_code;
    NSString m_localizedDescription;
};
