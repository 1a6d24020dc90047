/*
 * Declares a stateless Browser that takes an address and reports success as a bool.
 */
#pragma once

#include "platform/browser.h"

class QtBrowser : public Browser
{
  public:
    bool open(const QUrl& address) override;
};
