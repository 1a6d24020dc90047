#pragma once

class QUrl;

// The user's web browser.
class Browser
{
  public:
    virtual ~Browser() = default;
    // Asks the desktop to open the address in the user's browser; false when it could not.
    virtual bool open(const QUrl& address) = 0;
};
