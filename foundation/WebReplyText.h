#pragma once
// A web service's reply body made ready for CWYVxml::Load: the text in the
// program's code page, and nothing that Load could take for a file name.
#include <string>

// False when the body cannot be an XML document (it does not begin with "<").
// Otherwise `text` is the body decoded from UTF-8, XML's own default, unless
// its declaration names another encoding, in which case the bytes stay as
// they are; characters the code page lacks become "?".
bool ReplyToXmlText(const std::string& body, std::string& text);
