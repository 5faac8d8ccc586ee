#pragma once

class QObject;

namespace tamsel {

// What shows theme colours takes part in the theme convention: forms pass the call to their direct members.
class Themeable {
  public:
    virtual ~Themeable() = default;
    virtual void themechange(int ntype) = 0;
};

// Calls themechange on every direct member of a container that takes part; the others are passed over.
void themeMembers(QObject* container, int ntype);

}  // namespace tamsel
