#pragma once
// An address opener that takes no address, as a desktop without a web
// browser or a mail program: installed for its lifetime, it keeps what it
// was asked to open.

#include "platform/AddressOpener.h"

#include <QList>
#include <QUrl>

class NothingOpens : public IAddressOpener
{
public:
    NothingOpens() : m_previous(setAddressOpener(this)) {}
    ~NothingOpens() override { setAddressOpener(m_previous); }
    NothingOpens(const NothingOpens &) = delete;
    NothingOpens &operator=(const NothingOpens &) = delete;
    bool open(const QUrl &address) override
    {
        asked << address;
        return false;
    }
    QList<QUrl> asked;

private:
    IAddressOpener *m_previous;
};
