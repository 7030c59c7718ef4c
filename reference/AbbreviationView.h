#pragma once

#include <QString>

namespace verdalis::reference {

// What marking abbreviations needs of a rich-text view, and nothing more. Positions count characters from 0,
// a line end counting as one.
class AbbreviationView
{
public:
    virtual ~AbbreviationView();

    // The whole text, every line end given as CR LF.
    virtual QString text() const = 0;
    virtual void setSelection(int start, int length) = 0;
    // Sky-blue background (the theme's SkyBlue), underline and link on the selected characters.
    virtual void applyMark() = 0;
};

} // namespace verdalis::reference
