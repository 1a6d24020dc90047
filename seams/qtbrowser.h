/*
 * Declares a Browser that keeps no state between calls to open().
 */
#pragma once

#include "seams/browser.h"

class QtBrowser : public Browser
{
  public:
    bool open(const QUrl& address) override;
};
